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

void RenderScale::Set(std::optional<float> fixed) {
  fixed_ = fixed ? std::optional<float>(OnGrid(*fixed)) : std::nullopt;
  value_ = fixed_ ? *fixed_ : kMax;
  block_.clear();
}

bool RenderScale::AddFrame(double seconds) {
  if (fixed_ || !(seconds > 0.0)) return false;
  block_.push_back(seconds);
  if (static_cast<int>(block_.size()) < kBlock) return false;
  std::nth_element(block_.begin(), block_.begin() + kBlock / 2, block_.end());
  const double median = block_[kBlock / 2];
  block_.clear();
  const double target = 1.0 / std::max(targetFps, 1.0);
  float next = value_;
  // Frames held to the display's rate (vsync) come in at the target give or take a little:
  // only a median clearly over it lowers the scale.
  if (median > target * kOverTarget) {
    // Pixels in proportion to the time over: the scale by its square root, and at least a step.
    const auto wanted = static_cast<float>(value_ * std::sqrt(target / median));
    next = OnGrid(std::min({wanted, value_ - kStep, kTopScaled}));
  } else if (value_ < kMax) {
    const float up = value_ + kStep > kTopScaled + 1e-4f ? kMax : OnGrid(value_ + kStep);
    // Raised when the frame, grown with the pixels, would still leave a tenth of the target.
    const double grown = median * static_cast<double>(up * up) / static_cast<double>(value_ * value_);
    if (grown < target * 0.9) next = up;
  }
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
