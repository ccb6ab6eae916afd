/*
 * Chooses the frame rate cap and spaces frames by due times rather than by fixed sleeps, so time
 * spent drawing shortens the wait.
 */
#include "engine/platform/FramePacing.h"

namespace engine {

std::optional<int> FrameRateCap(const WindowOptions& options, bool vsyncWorks, int displayHz) {
  if (options.maxFps) return *options.maxFps;
  if (!options.vsync || vsyncWorks) return std::nullopt;
  return displayHz > 0 ? displayHz : kFallbackRefreshHz;
}

void FramePacer::SetRate(std::optional<int> fps) {
  // Zero or less means no cap, which also keeps the division below defined.
  if (fps && *fps <= 0) fps.reset();
  if (fps == fps_) return;
  fps_ = fps;
  last_.reset();
  interval_ = fps_ ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / *fps_))
                   : Clock::duration::zero();
}

FramePacer::Clock::duration FramePacer::Wait(Clock::time_point now) {
  if (!fps_) return Clock::duration::zero();
  if (!last_) last_ = now;
  // At 50 fps with `last_` at 100 ms, the frame is due at 120: a call at 105 waits 15 ms, one at
  // 130 waits none, and one at 145 restarts the count there.
  Clock::time_point due = *last_ + interval_;
  if (now > due + interval_) due = now;  // more than a frame late: count afresh, no burst
  last_ = due;
  return due > now ? due - now : Clock::duration::zero();
}

}  // namespace engine
