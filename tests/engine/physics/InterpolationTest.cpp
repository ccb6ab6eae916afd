#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {
namespace {

// Frames of a fixed length that count as wall-clock frames (as in a window).
class SteadyFrames final : public Clock {
 public:
  explicit SteadyFrames(double step) : step_(step) {}
  double NextFrameDelta() override { return step_; }
  bool IsVirtual() const override { return false; }

 private:
  double step_;
};

// Moves its kinematic body one metre along x each physics step, and notes where it found the
// object at each step: the stepped pose, never a drawn one.
class Mover : public Component {
 public:
  int steps = 0;
  std::vector<float> seenAtStep;

 protected:
  void FixedUpdate() override {
    seenAtStep.push_back(GetObject().transform.localPosition.x);
    GetObject().transform.localPosition.x = static_cast<float>(++steps);
  }
};

struct Trace {
  std::vector<float> drawn;  // x after each frame
  std::vector<float> seenAtStep;
};

// 60 frames a second against 50 steps a second; in frame `teleportAt` (from 0) an Update places
// the object at x = 500.
Trace Drive(bool wallClock, bool interpolate, int frames, int teleportAt = -1) {
  std::unique_ptr<Clock> clock;
  if (wallClock) {
    clock = std::make_unique<SteadyFrames>(1.0 / 60.0);
  } else {
    clock = std::make_unique<VirtualClock>(1.0 / 60.0);
  }
  World world(std::move(clock));
  PhysicsSystem::Of(world).interpolate = interpolate;
  Object& object = world.CreateObject("mover");
  object.AddComponent<BoxCollider>(glm::vec3(1.0f));
  object.AddComponent<Rigidbody>().SetKinematic(true);
  Mover& mover = object.AddComponent<Mover>();
  // As game code would in an Update: placed, so drawn right there.
  struct Placer : Component {
    Mover* mover = nullptr;
    std::uint64_t atFrame = 0;
    void Update() override {
      if (GetWorld().FrameCount() != atFrame) return;
      GetObject().transform.localPosition.x = 500.0f;
      mover->steps = 500;
    }
  };
  Placer& placer = object.AddComponent<Placer>();
  placer.mover = &mover;
  placer.atFrame = teleportAt >= 0 ? static_cast<std::uint64_t>(teleportAt) + 1 : 0;
  Trace run;
  for (int frame = 0; frame < frames; ++frame) {
    world.Tick();
    run.drawn.push_back(object.transform.localPosition.x);
  }
  run.seenAtStep = mover.seenAtStep;
  return run;
}

TEST(InterpolationTest, BodiesAreDrawnEvenlyBetweenStepsInAWindow) {
  const Trace run = Drive(true, true, 120);
  // 50 m/s over 60 frames a second: every frame 5/6 m further, one step behind the physics
  // (from the second step on: before it there is only one pose to draw).
  for (std::size_t i = 5; i < run.drawn.size(); ++i) {
    EXPECT_NEAR(run.drawn[i] - run.drawn[i - 1], 50.0f / 60.0f, 1e-3f) << "frame " << i;
  }
  // Game code at each step found the stepped pose: 0, 1, 2, ...
  for (std::size_t i = 0; i < run.seenAtStep.size(); ++i) {
    EXPECT_FLOAT_EQ(run.seenAtStep[i], static_cast<float>(i)) << "step " << i;
  }
}

TEST(InterpolationTest, SteppedPosesOnlyHeadlessOrWhenSwitchedOff) {
  for (const auto& [wallClock, interpolate] : {std::pair{false, true}, std::pair{true, false}}) {
    const Trace run = Drive(wallClock, interpolate, 60);
    // Drawn at whole metres: the frames jump one metre, or none when no step fell in them.
    int still = 0;
    for (std::size_t i = 1; i < run.drawn.size(); ++i) {
      const float moved = run.drawn[i] - run.drawn[i - 1];
      EXPECT_TRUE(moved == 0.0f || moved == 1.0f) << moved;
      still += moved == 0.0f ? 1 : 0;
    }
    EXPECT_GT(still, 0) << wallClock << interpolate;
  }
}

TEST(InterpolationTest, APlacedOrJumpingBodyIsDrawnWhereItIs) {
  const Trace run = Drive(true, true, 40, 20);
  EXPECT_FLOAT_EQ(run.drawn[20], 500.0f) << "placed by game code after the frame's steps";
  // The next steps start from there; the jump of ~480 m is not swept across.
  for (std::size_t i = 21; i < run.drawn.size(); ++i) {
    EXPECT_GE(run.drawn[i], 500.0f) << "frame " << i;
    EXPECT_LE(run.drawn[i] - run.drawn[i - 1], 1.0f + 1e-3f) << "frame " << i;
  }
}

}  // namespace
}  // namespace engine
