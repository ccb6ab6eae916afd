#pragma once
// The share of the window's pixels (per side) the 3D view is drawn at before it is scaled up
// to the window; the UI is always drawn at the window's full resolution. Either fixed, or
// automatic: the scale follows what the 3D view costs the frame, to hold a frame rate, within
// bounds.
//
// Automatic mode looks at the frames in blocks (the median of each block, so one stall does
// not move it), and at what the GPU did in them: how long the CPU waited for the 3D view to be
// rasterised, how long its rasterising took, and how long the scaling pass and the UI composite
// took. From these it foresees the frame at each scale: the view's rasterising goes with its
// pixels (scale squared), the frame waits that much longer or shorter for it, and any scale
// below full adds what scaling costs the present (the scaling pass, and the composite over the
// scaled view), as last seen. Only the wait for the view is something a lower scale takes
// away; when the UI, the present or the CPU holds the frame back, no scale helps and the scale
// stays. A block clearly over the target goes to the highest scale foreseen to meet it (else
// the fastest, when that gains enough), and back to full scale when a lower one turned out no
// faster than full scale was (and stays there while its frames are no slower than that lower
// scale's were); a block fast enough that the next step up would still stay well
// inside the target raises it by one step. Scales are kept on a grid of steps so a slight
// change does not remake the render target.
//
// What is learned holds for one make-up of the frame: a block whose UI covers a share of the
// window clearly unlike the block before's (another page, or a page over the view) forgets it,
// and a page coming over a scaled view sends the scale back to full: behind a page the 3D view
// is cheap while the scaling pass still spans the window, so a scale learned without the page
// would slow the frame down.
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
  static constexpr int kBlock = 30;            // frames per decision
  static constexpr double kOverTarget = 1.05;  // a median this much over the target lowers the scale
  // A scale that misses the target anyway must take at least this share of the time over the
  // target off the frame to be worth its loss of detail.
  static constexpr double kWorthShare = 0.25;
  // A change of the UI's cover of the window by more than this share is a new make-up.
  static constexpr double kNewCover = 0.2;

  // Automatic from the start, at full scale.
  RenderScale() = default;

  // A fixed scale (clamped to kMin..kMax, on the grid); nullopt for automatic.
  void Set(std::optional<float> fixed);
  bool Automatic() const { return !fixed_; }
  float Value() const { return value_; }
  // The frame rate automatic mode holds.
  double targetFps = 60.0;
  // Automatic mode goes no lower than this (kMin to kMax).
  float lowest = kMin;
  // The view is copied to the window at full scale too (its edges filtered or multisampled):
  // going below full scale adds no pass of its own.
  bool copiedAtFullScale = false;

  // What the GPU did for a frame, in seconds (Renderer::LastFrameTiming).
  struct Gpu {
    double viewWait = 0.0;    // the CPU waited for the 3D view
    double viewRaster = 0.0;  // the view took to rasterise, at most
    double blit = 0.0;        // the CPU then waited for the scaling pass (0 at full scale)
    double composite = 0.0;   // and for the UI's composite
  };
  // Adds a frame's time (seconds from one shown frame to the next, less any time a frame cap
  // slept), what its GPU did and the share of the window its UI covered (0 to 1); returns
  // true when the scale has changed.
  bool AddFrame(double seconds, const Gpu& gpu, double uiCover = 0.0);

  // "auto" or a number from kMin to kMax ("0.75"); a failure naming the text otherwise.
  static Result<std::optional<float>> Parse(std::string_view text);
  // The store's form: 0 for automatic, else the scale in percent.
  static int ToPercent(std::optional<float> fixed);
  static std::optional<float> FromPercent(int percent);

 private:
  static float OnGrid(float scale);
  // The scale just below `scale` on the grid, or just above.
  static float Below(float scale);
  static float Above(float scale);
  // Drops what was learned of the frame's make-up (the scale itself stays).
  void Forget();
  std::optional<float> fixed_;
  float value_ = kMax;
  std::vector<double> frames_, waits_, rasters_, presents_, covers_;
  // The present's waits besides the view's, as last seen at full scale and below it, and the
  // frame as last seen at full scale (negative or zero: not seen yet).
  double presentFull_ = -1.0, presentScaled_ = -1.0;
  double frameFull_ = 0.0;
  // The frame at a lower scale that turned out no faster than full scale (0: none): full scale
  // is left again only for frames slower than it.
  double frameScaledLost_ = 0.0;
  double cover_ = -1.0;  // the UI's cover in the block before (negative: none yet)
};

}  // namespace engine
