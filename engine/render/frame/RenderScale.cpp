#include "engine/render/frame/RenderScale.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

float RenderScale::OnGrid(float scale) {
  // Whole steps over their count per unit, so a grid value is the float nearest to it.
  const float perUnit = std::round(1.0f / kStep);
  return std::clamp(std::round(std::clamp(scale, kMin, kMax) * perUnit) / perUnit, kMin, kMax);
}

float RenderScale::Below(float scale) { return OnGrid(scale - kStep); }
float RenderScale::Above(float scale) { return OnGrid(scale + kStep); }

void RenderScale::Set(std::optional<float> fixed) {
  fixed_ = fixed ? std::optional<float>(OnGrid(*fixed)) : std::nullopt;
  value_ = fixed_ ? *fixed_ : kMax;
  for (std::vector<double>* values : {&frames_, &waits_, &rasters_, &presents_, &covers_}) values->clear();
  Forget();
}

void RenderScale::Forget() {
  presentFull_ = presentScaled_ = -1.0;
  frameFull_ = frameScaledLost_ = 0.0;
  cover_ = -1.0;
}

namespace {

double Median(std::vector<double>& values) {
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
  return values[values.size() / 2];
}

}  // namespace

bool RenderScale::AddFrame(double seconds, const Gpu& gpu, double uiCover) {
  if (fixed_ || !(seconds > 0.0)) return false;
  frames_.push_back(seconds);
  covers_.push_back(std::clamp(uiCover, 0.0, 1.0));
  waits_.push_back(std::max(gpu.viewWait, 0.0));
  rasters_.push_back(std::max({gpu.viewRaster, gpu.viewWait, 0.0}));
  // What the present waits for besides the view: the scaling pass and the UI composite (over
  // the scaled view, when there is one).
  presents_.push_back(std::max(gpu.blit, 0.0) + std::max(gpu.composite, 0.0));
  if (static_cast<int>(frames_.size()) < kBlock) return false;
  const double frame = Median(frames_), wait = Median(waits_), raster = Median(rasters_), present = Median(presents_);
  const double cover = Median(covers_);
  for (std::vector<double>* values : {&frames_, &waits_, &rasters_, &presents_, &covers_}) values->clear();
  if (cover_ >= 0.0 && std::abs(cover - cover_) > kNewCover) {
    // Another make-up of the frame: what was learned is of no use. Scaled under a page that
    // came over the view (this block's figures mix the two), back to full scale until blocks
    // of the new make-up say otherwise; at full scale this block decides as a first one would.
    const bool pageCame = cover > cover_;
    Forget();
    if (value_ < kMax && pageCame) {
      cover_ = cover;
      value_ = kMax;
      return true;
    }
  }
  cover_ = cover;
  if (value_ < kMax) {
    presentScaled_ = present;
  } else {
    presentFull_ = present;
    frameFull_ = frame;
  }

  const double target = 1.0 / std::max(targetFps, 1.0);
  const double scale = value_;
  // What scaling costs the present (the scaling pass, and the UI's composite over it rather
  // than over the window), once both have been seen; until then half the full-scale view's
  // rasterising (what the scaling pass takes on a software rasterizer with the city's views).
  const double pass = presentScaled_ >= 0.0 && presentFull_ >= 0.0 ? std::max(presentScaled_ - presentFull_, 0.0)
                                                                   : 0.5 * raster / (scale * scale);
  // The frame at another scale: the view's pixels go with the scale squared, the frame waits
  // for it that much longer or shorter (no less than not at all; a frame that did not wait may
  // have had slack, which is not counted on), and below full scale the scaling costs are added.
  auto frameAt = [&](float other) {
    const double rasterAt = raster * static_cast<double>(other * other) / (scale * scale);
    const auto scaling = [&](float at) { return at < kMax || copiedAtFullScale ? pass : 0.0; };
    return frame + std::max(rasterAt - raster, -wait) + scaling(other) - scaling(value_);
  };
  float next = value_;
  // Frames held to the display's rate (vsync) come in at the target give or take a little:
  // only a median clearly over it lowers the scale.
  if (frame > target * kOverTarget) {
    if (value_ < kMax && frameFull_ > 0.0 && frame >= frameFull_) {
      // Scaled, the frame is no faster than it was at full scale: back to full scale.
      next = kMax;
      frameScaledLost_ = frame;
    } else if (value_ == kMax && frame <= frameScaledLost_) {
      // Full scale is no slower than the lower scale that lost to it: stays.
    } else {
      // The highest scale that meets the target; else the fastest, if it is worth the loss of
      // detail. A frame that does not wait for the view keeps its scale.
      float fastest = value_;
      for (float other = kMax; other >= lowest - 1e-4f; other = Below(other)) {
        if (frameAt(other) <= target) {
          fastest = other;
          break;
        }
        if (frameAt(other) < frameAt(fastest)) fastest = other;
        if (other <= lowest) break;
      }
      if (frame - frameAt(fastest) >= kWorthShare * (frame - target)) next = fastest;
    }
  } else if (value_ < kMax) {
    const float up = Above(value_);
    if (frameAt(up) < target * 0.9) next = up;
  }
  next = std::max(next, OnGrid(lowest));
  if (next == value_) return false;
  value_ = next;
  return true;
}

Result<std::optional<float>> RenderScale::Parse(std::string_view text) {
  if (text == "auto") return std::optional<float>();
  float value = 0.0f;
  const std::string copy(text);
  std::size_t used = 0;
  try {
    value = std::stof(copy, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used == 0 || used != copy.size() || !std::isfinite(value)) {
    return Fail("render scale '" + copy + "' is not a number or auto");
  }
  if (value < kMin || value > kMax) {
    return Fail("render scale '" + copy + "' is out of range (0.5 to 1, or auto)");
  }
  return std::optional<float>(value);
}

int RenderScale::ToPercent(std::optional<float> fixed) {
  return fixed ? static_cast<int>(std::lround(OnGrid(*fixed) * 100.0f)) : 0;
}

std::optional<float> RenderScale::FromPercent(int percent) {
  if (percent <= 0) return std::nullopt;
  return OnGrid(static_cast<float>(percent) / 100.0f);
}

}  // namespace engine
