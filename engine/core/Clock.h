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

class WallClock final : public Clock {
 public:
  double NextFrameDelta() override {
    const auto now = std::chrono::steady_clock::now();
    const double delta = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return delta;
  }
  bool IsVirtual() const override { return false; }

 private:
  std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

}  // namespace engine
