#pragma once
// Game time: the fixed step, and where frame times come from: a virtual clock with a fixed
// frame step for headless runs (repeatable bit for bit, as fast as the CPU allows), or the wall
// clock in a window.
#include <chrono>

namespace engine {

// Game seconds of one fixed step: the components' physics steps and the physics world.
inline constexpr float kFixedStep = 0.02f;
// Game time comparisons allow for the rounding of summed frame steps.
inline constexpr double kTimeEpsilon = 1e-7;

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since the previous call (the first call: since construction).
  virtual double NextFrameDelta() = 0;
  // True for a clock whose frames do not follow the wall clock (headless): frames then wait for
  // the outside work they are due to see (see World.h).
  virtual bool IsVirtual() const = 0;
};

class VirtualClock final : public Clock {
 public:
  explicit VirtualClock(double frameStep = 1.0 / 60.0) : step_(frameStep) {}
  double NextFrameDelta() override { return step_; }
  bool IsVirtual() const override { return true; }
  double Step() const { return step_; }

 private:
  double step_;
};

// Steps in whole ticks of kTicksPerSecond, in step with the wall clock (what a step leaves
// over goes to the next): far finer than a frame, and a recording of the steps packs small.
class WallClock final : public Clock {
 public:
  static constexpr double kTicksPerSecond = 10000.0;

  double NextFrameDelta() override {
    const double since = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    const auto ticks = static_cast<long long>(since * kTicksPerSecond);
    const long long step = ticks - ticks_;
    ticks_ = ticks;
    return static_cast<double>(step) / kTicksPerSecond;
  }
  bool IsVirtual() const override { return false; }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  long long ticks_ = 0;
};

}  // namespace engine
