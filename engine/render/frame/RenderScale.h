#pragma once
// The share of the window's pixels (per side) the 3D view is drawn at before it is scaled up
// to the window; the UI is always drawn at the window's full resolution. Either fixed, or
// automatic: the scale follows the frame times to hold a frame rate, within bounds.
//
// Automatic mode looks at the frames in blocks (the median of each block, so one stall does
// not move it). A block slower than the target lowers the scale at once by as much as the
// pixel count calls for (a frame's cost follows the pixels: scale squared); a block fast
// enough that the next step up would still stay well inside the target raises it by one
// step, so the scale does not swing. Below full scale the view costs one more pass over the
// window's pixels (scaling it up), which a slight reduction does not earn back: automatic
// mode goes from full scale straight to kTopScaled at most, and back. Scales are kept on a
// grid of steps so a slight change does not remake the render target.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

class RenderScale {
 public:
  static constexpr float kMin = 0.5f;
  static constexpr float kMax = 1.0f;
  static constexpr float kStep = 0.05f;
  // The highest automatic scale below full: on a software rasterizer the scaling pass costs
  // about as much as the pixels a scale of 0.7 saves.
  static constexpr float kTopScaled = 0.6f;
  static constexpr int kBlock = 30;  // frames per decision
  static constexpr double kOverTarget = 1.05;  // a median this much over the target lowers the scale

  // Automatic from the start, at full scale.
  RenderScale() = default;

  // A fixed scale (clamped to kMin..kMax, on the grid); nullopt for automatic.
  void Set(std::optional<float> fixed);
  bool Automatic() const { return !fixed_; }
  float Value() const { return value_; }
  // The frame rate automatic mode holds.
  double targetFps = 60.0;

  // Adds a frame's time (seconds from one shown frame to the next, less any time a frame cap
  // slept); returns true when the scale has changed.
  bool AddFrame(double seconds);

  // "auto" or a number from kMin to kMax ("0.75"); a failure naming the text otherwise.
  static Result<std::optional<float>> Parse(std::string_view text);
  // The store's form: 0 for automatic, else the scale in percent.
  static int ToPercent(std::optional<float> fixed);
  static std::optional<float> FromPercent(int percent);

 private:
  static float OnGrid(float scale);
  std::optional<float> fixed_;
  float value_ = kMax;
  std::vector<double> block_;
};

}  // namespace engine
