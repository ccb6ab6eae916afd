#include "engine/core/FrameProfile.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {

double Percentile(std::vector<double> values, double percent) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const double rank = std::ceil(std::clamp(percent, 0.0, 100.0) / 100.0 * static_cast<double>(values.size()));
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

double FrameTimes::Total() const { return std::accumulate(seconds.begin(), seconds.end(), 0.0); }

void FrameProfile::EndFrame() {
  last_ = current_;
  if (keepHistory) history_.push_back(current_);
  current_ = FrameTimes{};
}

FrameProfile::StageSummary FrameProfile::Summarize(FrameStage stage) const {
  StageSummary summary;
  if (history_.empty()) return summary;
  std::vector<double> values;
  values.reserve(history_.size());
  for (const FrameTimes& frame : history_) values.push_back(frame[stage] * 1000.0);
  summary.meanMs = std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
  summary.p50Ms = Percentile(values, 50.0);
  summary.p99Ms = Percentile(values, 99.0);
  return summary;
}

double FrameProfile::MeanViewPixels() const {
  if (history_.empty()) return 0.0;
  double sum = 0.0;
  for (const FrameTimes& frame : history_) sum += static_cast<double>(frame.viewPixels);
  return sum / static_cast<double>(history_.size());
}

double FrameProfile::MeanRenderScale() const {
  if (history_.empty()) return 0.0;
  double sum = 0.0;
  for (const FrameTimes& frame : history_) sum += frame.renderScale;
  return sum / static_cast<double>(history_.size());
}

}  // namespace engine
