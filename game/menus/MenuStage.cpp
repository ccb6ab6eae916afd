/*
 * Poses the menu's camera and turns the garage's stand once a frame. The camera's place is worked
 * out afresh from world time, so it cannot drift, while the stand adds a small turn to the
 * rotation it already has.
 */
#include "game/menus/MenuStage.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Colliders.h"
#include "engine/vehicle/VehicleController.h"

glm::vec3 CityFlyover::PositionAt(double time) const {
  // The angle is kept in double so that a long run does not make the camera jerk. With the
  // defaults, 45 s is a quarter turn: cos 0 and sin 1 give center + (0, 60, 120). A period of 0
  // would divide by zero.
  const double angle = time / static_cast<double>(period) * 2.0 * 3.14159265358979;
  return center +
         glm::vec3(radius * static_cast<float>(std::cos(angle)), height, radius * static_cast<float>(std::sin(angle)));
}

void CityFlyover::Place() {
  engine::Transform& transform = GetTransform();
  transform.localPosition = PositionAt(GetWorld().Time());
  // The radius must not be 0: the view would then run along the up axis and leave the look
  // rotation undefined.
  const glm::vec3 look = glm::normalize(center - transform.localPosition);
  transform.localRotation = glm::quatLookAtLH(look, glm::vec3(0.0f, 1.0f, 0.0f));
}

void GarageStand::Update() {
  // Repeated every frame, so a car put on the stand later, or made dynamic again, is caught too.
  HoldCars();
  engine::Transform& transform = GetTransform();
  const float turn = glm::radians(degreesPerSecond) * GetWorld().DeltaTime();
  // Multiplying from the left turns about the parent's up axis; at 24 degrees per second a full
  // turn takes 15 s.
  transform.localRotation = glm::angleAxis(turn, glm::vec3(0.0f, 1.0f, 0.0f)) * transform.localRotation;
}

void GarageStand::HoldCars() {
  for (engine::VehicleController* car : GetObject().GetComponentsInChildren<engine::VehicleController>()) {
    engine::Rigidbody* body = car->GetRigidbody();
    if (body != nullptr && !body->IsKinematic()) body->SetKinematic(true);
  }
}
