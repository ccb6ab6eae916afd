#pragma once
// The waiting passenger's body language, driven from what the passenger does: it walks while
// it moves, waves once it calls the taxi, and when "OpenDoor" is set it turns to the taxi,
// reaches for the door and steps in. The reach is the moment the door opens: it calls the
// passenger's DoorOpen once per boarding.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

class PassengerMotion : public engine::Component {
 public:
  PassengerMotion() = default;
  PassengerMotion(const PassengerMotion&) = default;

  // How far through the door-opening animation the hand reaches the door.
  static constexpr float kReachAt = 0.22f;

  engine::Ref<engine::Object> taxi;  // found by its tag when not set

 protected:
  void Start() override;
  void Update() override;
  void OnCloned(const engine::CloneMap& map) override { map.Remap(taxi); }

 private:
  glm::vec3 last_{0.0f};
  bool turned_ = false;
  bool opened_ = false;
};
