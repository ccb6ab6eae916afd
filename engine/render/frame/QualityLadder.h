#pragma once
// The qualities a game offers its 3D views, from the cheapest up, and which one is drawn:
// either one fixed, or automatic. Automatic follows the frame time in blocks of frames (the
// median of each, so one stall does not move it) together with the render scale: a block
// clearly over the target lowers the quality by one step once the render scale is down to
// kLowestScale (as low as it may go while a cheaper step is left), or when the scale has stayed
// put through kStuckBlocks slow blocks (the time is not the view's pixels: a lower scale does
// not help); blocks well inside the target at full scale raise it by one step again, never
// above the step it started at, nor back to a step that was too slow soon after it was taken
// (it would only go back and forth).
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/render/frame/RenderQuality.h"

namespace engine {

class QualityLadder {
 public:
  static constexpr float kLowestScale = 0.75f;
  static constexpr int kBlock = 30;      // frames per decision
  static constexpr int kFastBlocks = 4;  // blocks well inside the target before a step up
  static constexpr double kOverTarget = 1.05;
  static constexpr double kWellInside = 0.6;
  static constexpr int kSoonBlocks = 8;
  static constexpr int kStuckBlocks = 3;  // slow blocks at one render scale before the quality gives way    // a step
                                          // left within this many blocks of being taken stays left

  // One step, the default quality, fixed.
  QualityLadder();
  // `steps` from the cheapest up (at least one); `fixed`: the step drawn, or nullopt for
  // automatic, starting at `start`.
  void Set(std::vector<RenderQuality> steps, std::optional<std::size_t> fixed, std::size_t start = 0);
  bool Automatic() const { return automatic_; }
  std::size_t Index() const { return index_; }
  std::size_t Size() const { return steps_.size(); }
  const RenderQuality& Current() const { return steps_[index_]; }
  // The lowest render scale automatic scaling may choose now.
  float LowestScale() const;

  double targetFps = 60.0;
  // Adds a frame's time (seconds, less any time a frame cap slept) at the render scale it was
  // drawn at; returns true when the step has changed.
  bool AddFrame(double seconds, float renderScale);

 private:
  std::vector<RenderQuality> steps_;
  bool automatic_ = false;
  std::size_t index_ = 0;
  std::size_t ceiling_ = 0;  // automatic never goes above this again
  std::vector<double> frames_;
  int fastBlocks_ = 0;
  int blocksSinceRaise_ = kSoonBlocks;
  int slowAtScale_ = 0;  // slow blocks in a row at `slowScale_`
  float slowScale_ = 0.0f;
};

}  // namespace engine
