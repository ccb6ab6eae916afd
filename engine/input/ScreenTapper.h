#pragma once
// Taps buttons as a finger would: at the button's place on the screen, through the UI input
// dispatcher (so the input gate and hidden, shrunken, covered or unusable buttons count as
// they do for a person), and only after the button has been on screen for a reaction time.
// The tap lands once the components' frame steps are over (DeferredInput).
#include <functional>

#include "engine/core/Ref.h"

namespace engine {

class Object;
class World;

class ScreenTapper {
 public:
  // Seconds a person takes to react to something new on the screen before tapping it.
  static constexpr float kReaction = 0.5f;
  // When set, asked once per new tap target for the seconds to react to it (a person is not
  // equally quick every time); else kReaction.
  std::function<double()> reactionTime;

  // Taps the button on `object` (or the first one below it) once it has been on screen for the
  // reaction time and a tap at its centre would reach it. True when it sent the tap.
  bool TapWhenReady(World& world, Object* object);
  int Taps() const { return taps_; }

 private:
  Ref<Object> seen_;  // the tap target being reacted to
  double seenSince_ = 0.0;
  double reaction_ = kReaction;  // for the target being reacted to
  int taps_ = 0;
};

}  // namespace engine
