/*
 * Steps the quality down or up from measured frame times. Set puts the ladder at its starting
 * step, which is also its ceiling; AddFrame gathers a block of times and judges its median, using
 * the caller's render scale to tell whether resolution can still give way before quality does.
 */
#include "engine/render/frame/QualityLadder.h"

#include <algorithm>

#include "engine/render/frame/RenderScale.h"

namespace engine {

QualityLadder::QualityLadder() : steps_{RenderQuality{}} {}

void QualityLadder::Set(std::vector<RenderQuality> steps, std::optional<std::size_t> fixed, std::size_t start) {
  steps_ = steps.empty() ? std::vector<RenderQuality>{RenderQuality{}} : std::move(steps);
  automatic_ = !fixed;
  index_ = std::min(fixed.value_or(start), steps_.size() - 1);
  ceiling_ = index_;
  frames_.clear();
  fastBlocks_ = 0;
  // Starts as if no raise were recent: the first block already counts past kSoonBlocks, so an
  // early drop leaves the ceiling alone.
  blocksSinceRaise_ = kSoonBlocks;
  slowAtScale_ = 0;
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
  // At 60 fps the target is 16.7 ms: a median over 17.5 ms is slow, one under 10 ms can count
  // towards a raise.
  if (median > target * kOverTarget) {
    fastBlocks_ = 0;
    slowAtScale_ = slowAtScale_ > 0 && renderScale == slowScale_ ? slowAtScale_ + 1 : 1;
    slowScale_ = renderScale;
    // The render scale gives way first, down to its floor; then the quality. A scale that
    // stays put, slow, is no help: the quality gives way then too.
    const bool scaleDone = renderScale <= kLowestScale + 1e-3f || slowAtScale_ >= kStuckBlocks;
    if (index_ == 0 || !scaleDone) return false;
    slowAtScale_ = 0;
    --index_;
    // A raise resets the counter, so dropping within 8 blocks of it bars that step until the next
    // Set.
    if (blocksSinceRaise_ <= kSoonBlocks) ceiling_ = index_;
    return true;
  }
  slowAtScale_ = 0;
  if (median < target * kWellInside && renderScale >= RenderScale::kMax - 1e-3f && index_ < ceiling_) {
    if (++fastBlocks_ < kFastBlocks) return false;
    fastBlocks_ = 0;
    ++index_;
    blocksSinceRaise_ = 0;
    return true;
  }
  fastBlocks_ = 0;
  slowAtScale_ = 0;
  return false;
}

}  // namespace engine
