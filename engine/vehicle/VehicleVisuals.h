#pragma once
// Drawing a car of a vehicle model: its drawn shape, the ground height below its origin, and
// the component that keeps the drawn wheels where the raycast wheels are.
#include "engine/core/Component.h"
#include "engine/render/mesh/Shapes.h"
#include "engine/vehicle/BodyLean.h"
#include "engine/vehicle/CarModel.h"

namespace engine {

// Moves the drawn wheels, the car's children named kWheelNames (front left, front right, rear
// left, rear right), to where the raycast wheels of its VehicleController are, and leans the
// drawn body, the child kBodyName, by the acceleration of the car's rigid body (BodyLean). The
// lean is only drawn: headless runs leave the body upright.
class VehicleVisuals : public Component {
 public:
  static constexpr const char* kWheelNames[] = {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"};
  static constexpr const char* kBodyName = "Body";

  VehicleVisuals() = default;
  VehicleVisuals(const VehicleVisuals& other) : Component(other), lean(other.lean) {}

  BodyLean lean;

 protected:
  void FixedUpdate() override;
  void LateUpdate() override;

 private:
  glm::vec3 lastVelocity_{0.0f};
  bool measured_ = false;
};

// Height of the ground below a car model's origin when it stands on its springs.
float GroundBelowOrigin(const CarModel& model);

// The drawn shape of a car model: its size, wheels, paint, windows and roof sign.
shapes::CarLook ShapeLookOf(const CarModel& model);

}  // namespace engine
