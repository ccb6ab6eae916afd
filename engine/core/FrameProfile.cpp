/*
 * Collects one frame's times and counts in current_ until EndFrame closes it; the summaries then
 * read the closed frames in history_. Frames join the history only while keepHistory is set, so if
 * it never was, the means and percentiles are 0. The name functions turn the enums into text.
 */
#include "engine/core/FrameProfile.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {

double Percentile(std::vector<double> values, double percent) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  // Nearest rank, counted from 1: for 50 percent of 5 values, 2.5 rounds up to 3, the third
  // smallest, at index 2.
  const double rank = std::ceil(std::clamp(percent, 0.0, 100.0) / 100.0 * static_cast<double>(values.size()));
  // 0 percent gives rank 0, and taking 1 from that as an unsigned number would wrap round.
  const std::size_t index = rank < 1.0 ? 0 : static_cast<std::size_t>(rank) - 1;
  return values[std::min(index, values.size() - 1)];
}

std::string_view FrameStageName(FrameStage stage) {
  switch (stage) {
    case FrameStage::Logic: return "logic";
    case FrameStage::Physics: return "physics";
    case FrameStage::Culling: return "culling";
    case FrameStage::Draw: return "draw";
    case FrameStage::Ui: return "ui";
    case FrameStage::Present: return "present";
  }
  return "?";
}

std::string_view FramePartName(FramePart part) {
  switch (part) {
    case FramePart::UiLayout: return "layout";
    case FramePart::UiText: return "text";
    case FramePart::UiImages: return "images";
    case FramePart::UiLabels: return "labels";
    case FramePart::UiLists: return "lists";
    case FramePart::UiMinimap: return "minimap";
    case FramePart::UiUploads: return "uploads";
    case FramePart::PresentView: return "view";
    case FramePart::PresentBlit: return "blit";
    case FramePart::PresentComposite: return "composite";
    case FramePart::PresentSwap: return "swap";
  }
  return "?";
}

FrameStage StageOf(FramePart part) {
  // Relies on the order of the enum: the ui parts stand before PresentView, so a new ui part must
  // go in ahead of it.
  return static_cast<int>(part) < static_cast<int>(FramePart::PresentView) ? FrameStage::Ui : FrameStage::Present;
}

std::string_view FrameCounterName(FrameCounter counter) {
  switch (counter) {
    case FrameCounter::DrawCalls: return "draw_calls";
    case FrameCounter::UiDrawCalls: return "ui_draw_calls";
    case FrameCounter::UiPixels: return "ui_pixels";
    case FrameCounter::TextLayouts: return "text_layouts";
    case FrameCounter::GlyphsRasterized: return "glyphs_rasterized";
    case FrameCounter::UploadBytes: return "upload_bytes";
    case FrameCounter::ShadowDrawCalls: return "shadow_draw_calls";
    case FrameCounter::GroundLights: return "ground_lights";
    case FrameCounter::BlobShadows: return "blob_shadows";
  }
  return "?";
}

// Parts are left out, since their time already lies within the stages and would count twice.
double FrameTimes::Total() const { return std::accumulate(seconds.begin(), seconds.end(), 0.0); }

void FrameProfile::EndFrame() {
  last_ = current_;
  if (keepHistory) history_.push_back(current_);
  // A fresh frame, not just zeros: renderScale goes back to 1.
  current_ = FrameTimes{};
}

// The slot's type picks the overload of FrameTimes' operator[], so stages and parts share this
// code. The template can be defined here because it is private and the two Summarize methods below
// are what use it.
template <class Slot>
FrameProfile::StageSummary FrameProfile::SummarizeSlot(Slot slot) const {
  StageSummary summary;
  if (history_.empty()) return summary;
  std::vector<double> values;
  values.reserve(history_.size());
  for (const FrameTimes& frame : history_) values.push_back(frame[slot] * 1000.0);
  summary.meanMs = std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
  // Percentile sorts its own copy, so values can be passed again.
  summary.p50Ms = Percentile(values, 50.0);
  summary.p99Ms = Percentile(values, 99.0);
  return summary;
}

FrameProfile::StageSummary FrameProfile::Summarize(FrameStage stage) const { return SummarizeSlot(stage); }
FrameProfile::StageSummary FrameProfile::Summarize(FramePart part) const { return SummarizeSlot(part); }

double FrameProfile::MeanCount(FrameCounter counter) const {
  if (history_.empty()) return 0.0;
  double sum = 0.0;
  for (const FrameTimes& frame : history_) sum += static_cast<double>(frame[counter]);
  return sum / static_cast<double>(history_.size());
}

double FrameProfile::MeanViewPixels() const {
  if (history_.empty()) return 0.0;
  double sum = 0.0;
  for (const FrameTimes& frame : history_) sum += static_cast<double>(frame.viewPixels);
  return sum / static_cast<double>(history_.size());
}

// A frame for which SetViewPixels was not called counts as 1.
double FrameProfile::MeanRenderScale() const {
  if (history_.empty()) return 0.0;
  double sum = 0.0;
  for (const FrameTimes& frame : history_) sum += frame.renderScale;
  return sum / static_cast<double>(history_.size());
}

}  // namespace engine
