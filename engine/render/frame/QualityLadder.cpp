#include "engine/render/frame/QualityLadder.h"

#include <algorithm>

#include "engine/render/frame/RenderScale.h"

namespace engine {

QualityLadder::QualityLadder() : steps_{RenderQuality{}} {}

void QualityLadder::Set(std::vector<RenderQuality> steps, std::optional<std::size_t> fixed, std::size_t start) {
  steps_ = steps.empty() ? std::vector<RenderQuality>{RenderQuality{}} : std::move(steps);
  automatic_ = !fixed;
  index_ = std::min(fixed.value_or(start), steps_.size() - 1);
  ceiling_ = steps_.size() - 1;
  frames_.clear();
  fastBlocks_ = 0;
  blocksSinceRaise_ = kSoonBlocks;
}

float QualityLadder::LowestScale() const { return automatic_ && index_ > 0 ? kLowestScale : RenderScale::kMin; }

bool QualityLadder::AddFrame(double seconds, float renderScale) {
  if (!automatic_) return false;
  frames_.push_back(seconds);
  if (static_cast<int>(frames_.size()) < kBlock) return false;
  std::nth_element(frames_.begin(), frames_.begin() + kBlock / 2, frames_.end());
  const double median = frames_[kBlock / 2];
  frames_.clear();
  ++blocksSinceRaise_;
  const double target = 1.0 / targetFps;
  if (median > target * kOverTarget) {
    fastBlocks_ = 0;
    // The render scale gives way first, down to its floor; then the quality.
    if (index_ == 0 || renderScale > kLowestScale + 1e-3f) return false;
    --index_;
    if (blocksSinceRaise_ <= kSoonBlocks) ceiling_ = index_;
    return true;
  }
  if (median < target * kWellInside && renderScale >= RenderScale::kMax - 1e-3f && index_ < ceiling_) {
    if (++fastBlocks_ < kFastBlocks) return false;
    fastBlocks_ = 0;
    ++index_;
    blocksSinceRaise_ = 0;
    return true;
  }
  fastBlocks_ = 0;
  return false;
}

}  // namespace engine
