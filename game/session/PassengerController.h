#pragma once
// The passenger waiting at a pick-up point: signals the taxi once it has stopped there, walks
// to the taxi's boarding spot, opens the door (through its animation's door-opening cue) and
// vanishes, bringing up the info page (or, in the first level, the reward page).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/city/Taxi.h"

class PassengerController : public engine::Component {
 public:
  PassengerController() = default;
  PassengerController(const PassengerController&) = default;

  static inline engine::Ref<PassengerController> instance;

  // Walking: units per second, and radians per second of turning.
  static constexpr float kWalkSpeed = 2.0f;
  static constexpr float kTurnRate = 2.0f;
  // Within this distance of the boarding spot the passenger has arrived.
  static constexpr float kArrivalDistance = 1.0f;
  static constexpr const char* kBoardingSpotName = game::kTaxiBoardingPointName;

  engine::Ref<engine::Object> target;
  int PassengerNum = 0;
  bool stopmoving = true;
  bool dum = false;

  engine::Sequence CallingTaxi_Anim();
  void SelfDead();
  // Opens the taxi's door: bound to the door-opening moment of the passenger's animation.
  void DoorOpen();
  void Doorclose();

 protected:
  void Start() override;
  void FixedUpdate() override;
  void OnCloned(const engine::CloneMap& map) override { map.Remap(target); }
  const engine::MethodTable& Methods() const override;
};
