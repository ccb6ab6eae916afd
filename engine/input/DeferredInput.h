#pragma once
// Input that code sends instead of a device (the game's own player, tools): kept until the
// start of the next frame and then handed to the input system, as a window's input comes
// between frames. What code sends so acts at one place in the frame, whatever the code's own
// place in it, and a recording of the input plays back to the same effect.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/System.h"

namespace engine {

class World;

class DeferredInput final : public System {
 public:
  // Before the main-thread queue and the input system, so the frame sees the input as it
  // would a device's.
  static constexpr int kOrder = -200;
  // The pointer taps come on (the dispatcher's own pointer for taps).
  static constexpr int kTapPointer = -1;

  // The world's deferred input, made on first use.
  static DeferredInput& Of(World& world);

  int Order() const override { return kOrder; }
  void BeginFrame(World& world) override;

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
