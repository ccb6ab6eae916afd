#pragma once
// Input that code sends instead of a device (the game's own player, tools): kept until the
// components' frame steps of the frame are over and then handed to the input system (first of
// the systems' frame steps). What code sends so acts at one place in the frame, whatever the
// code's own place in it, and a recording of the input plays back to the same effect. Controls
// set so are read from the next frame on, as ever; a tap takes effect in the same frame.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/System.h"

namespace engine {

class World;

class DeferredInput final : public System {
 public:
  // Before the other systems' frame steps (tweens, audio).
  static constexpr int kOrder = -200;
  // The pointer taps come on (the dispatcher's own pointer for taps).
  static constexpr int kTapPointer = -1;

  // The world's deferred input, made on first use.
  static DeferredInput& Of(World& world);

  int Order() const override { return kOrder; }
  void FrameStep(World& world, float dt) override;

  void SetControl(std::string control, float value);
  // A pointer that goes down and up at one point: window pixels, origin top left.
  void Tap(glm::vec2 point);
  bool Empty() const { return pending_.empty(); }

 private:
  struct Pending {
    std::string control;  // empty: a tap
    float value = 0.0f;
    glm::vec2 point{0.0f};
  };
  std::vector<Pending> pending_;
};

}  // namespace engine
