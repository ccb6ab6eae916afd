#pragma once
// A world-wide facility that takes part in the frame (physics, tweens, audio, input, drawing).

namespace engine {

class World;

class System {
 public:
  virtual ~System() = default;
  // Lower runs first within each phase.
  virtual int Order() const { return 0; }
  // Once, when the system is added to the world.
  virtual void Attached(World&) {}
  virtual void BeginFrame(World&) {}
  // After the components' physics steps of each fixed step.
  virtual void FixedStep(World&, float /*dt*/) {}
  // After the components' frame steps.
  virtual void FrameStep(World&, float /*dt*/) {}
  // After the components' late steps.
  virtual void LateStep(World&, float /*dt*/) {}
  virtual void Render(World&) {}
};

}  // namespace engine
