#pragma once
// The game's four steering modes over the on-screen driving controls of the same object:
// arrows, tilt, and the steering wheel on the left or on the right. Each mode picks the
// controls' steering input and moves the pedals and the wheel to its places; the mode button
// cycles through them and the choice is kept under "SteeringChange", so it holds in every
// level and run.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/vehicle/DrivingControls.h"

class SteeringModes : public engine::Component {
 public:
  SteeringModes() = default;
  SteeringModes(const SteeringModes&) = default;

  int value = 0;
  std::string steerType = "STEER_ARROWS";
  bool steerswitch = true;
  // The controls it arranges; those of its own object when not set.
  engine::Ref<engine::DrivingControls> controls;

  void ChangeControlBTN();
  void ChangeController(int index);
  void SetTransform(const std::string& layout);
  void sSs();

 protected:
  void Start() override;
  void OnCloned(const engine::CloneMap& map) override { map.Remap(controls); }

 private:
  engine::DrivingControls* Controls();
  void Place(const char* layout);
};
