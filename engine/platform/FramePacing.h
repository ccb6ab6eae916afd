#pragma once
// How fast the windowed loop draws. With working vsync the swap waits for the display; where
// the driver offers no vsync (Xvfb, some drivers) nothing would, and the loop would spin a CPU
// core on an idle screen, so frames are then capped at the display's refresh rate. --max-fps
// sets the cap in any case; --no-vsync alone lifts every cap (for measurements). A window
// that is unfocused or minimised pauses the game and only looks for events a few times a
// second.
#include <chrono>
#include <optional>

#include "engine/platform/WindowOptions.h"

namespace engine {

// Event checks a second while the window is unfocused or minimised.
inline constexpr int kBackgroundFps = 5;
// Refresh rate assumed when the display does not report one.
inline constexpr int kFallbackRefreshHz = 60;

// The frame-rate cap for these options, or none (frames as fast as vsync or the CPU allow).
// `vsyncWorks`: the driver accepted the swap interval; `displayHz`: the display's refresh rate
// (0 when unknown).
std::optional<int> FrameRateCap(const WindowOptions& options, bool vsyncWorks, int displayHz);

// Spaces frames evenly at a rate: Wait() says how long to sleep before the next frame. A frame
// that comes late starts the count afresh instead of being followed by a burst of catch-up
// frames.
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  explicit FramePacer(std::optional<int> fps = std::nullopt) { SetRate(fps); }
  void SetRate(std::optional<int> fps);
  std::optional<int> Rate() const { return fps_; }
  // Called once a frame has been drawn, at `now`; zero when the next may start at once.
  Clock::duration Wait(Clock::time_point now);

 private:
  std::optional<int> fps_;
  Clock::duration interval_{};
  std::optional<Clock::time_point> last_;  // when the latest frame was due to start
};

// Whether the game stands paused because its window is in the background. An attended run
// pauses while the window is unfocused or minimised; a run that ends by itself (a screenshot or
// a fixed run length) never does. Update() reports each change once, so that the pause and the
// resume are each done once.
class BackgroundPause {
 public:
  explicit BackgroundPause(bool attended) : attended_(attended) {}
  // The window's state after this pass's events; true when the pause state changed.
  bool Update(bool focused, bool minimised) {
    const bool pause = attended_ && (!focused || minimised);
    if (pause == paused_) return false;
    paused_ = pause;
    return true;
  }
  bool Paused() const { return paused_; }

 private:
  bool attended_;
  bool paused_ = false;
};

}  // namespace engine
