/*
 * Turns a car model into its drawn look and ground height, and keeps a live car's drawing in line
 * with its physics. FixedUpdate derives an acceleration from the change in the body's velocity and
 * steps the lean with it; LateUpdate puts that lean on the drawn body and poses the wheels.
 * Without a render system FixedUpdate returns early, so the lean is not stepped.
 */
#include "engine/vehicle/VehicleVisuals.h"

#include <iterator>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Colliders.h"
#include "engine/render/scene/RenderSystem.h"
#include "engine/vehicle/Vehicle.h"
#include "engine/vehicle/VehicleController.h"

namespace engine {

// LateUpdate indexes the names by wheel number up to Vehicle::kWheels, so a mismatch has to stop
// the build.
static_assert(std::size(VehicleVisuals::kWheelNames) == Vehicle::kWheels);

shapes::CarLook ShapeLookOf(const CarModel& model) {
  shapes::CarLook look;
  const CarLook& own = model.look;
  // Half extents become full sizes, with just over half the wheel radius added to the height: body
  // 0.3, cabin 0.25 and radius 0.35 give 1.1 + 0.1925 = 1.2925.
  look.size = {own.bodyHalfExtents.x * 2.0f,
               (own.bodyHalfExtents.y + own.cabinHalfExtents.y) * 2.0f + model.wheelRadius * 0.55f,
               own.bodyHalfExtents.z * 2.0f};
  look.wheelRadius = model.wheelRadius;
  look.wheelBase = model.wheelBase;
  look.track = model.track;
  look.bodyHeight = own.bodyHalfExtents.y * 2.0f;
  look.cabinLength = own.cabinHalfExtents.z * 2.0f;
  look.cabinWidth = own.cabinHalfExtents.x * 2.0f;
  look.cabinOffset = own.cabinOffsetZ;
  look.windshield = own.windshield;
  look.rearWindow = own.rearWindow;
  look.bodyColor = glm::vec4(own.bodyColor, 1.0f);
  look.windowColor = glm::vec4(own.cabinColor, 1.0f);
  look.roofSign = own.roofSign;
  look.signLettering = own.signLettering;
  look.checker = own.checker;
  look.spoiler = own.spoiler;
  look.roofRack = own.roofRack;
  return look;
}

float GroundBelowOrigin(const CarModel& model) {
  // Suspension mount, rest length less the sag under the car's weight, and the wheel.
  const float sag = 9.81f / (4.0f * model.handling.suspensionStiffness);
  return model.wheelMountY - (model.handling.suspensionRestLength - sag) - model.wheelRadius;
}

void VehicleVisuals::FixedUpdate() {
  const Rigidbody* body = GetObject().GetComponent<Rigidbody>();
  if (body == nullptr || GetWorld().FindSystem<RenderSystem>() == nullptr) return;
  const glm::vec3 velocity = body->Velocity();
  // A jump in velocity bigger than any car makes (a teleport, a freeze) is not felt.
  constexpr float kMostAcceleration = 15.0f;
  // The first step has no earlier velocity to compare with; taking zero avoids a jolt for a car
  // that is already moving.
  glm::vec3 acceleration = measured_ ? (velocity - lastVelocity_) / GetWorld().kFixedStep : glm::vec3(0.0f);
  // Dropping comes before capping; otherwise a teleport would still be felt as a full 15. So 30 is
  // scaled down to 15, while 50 becomes 0.
  if (glm::length(acceleration) > kMostAcceleration * 3.0f) acceleration = glm::vec3(0.0f);
  if (glm::length(acceleration) > kMostAcceleration) acceleration *= kMostAcceleration / glm::length(acceleration);
  lastVelocity_ = velocity;
  measured_ = true;
  // Turned into the car's own space, so braking leans the body the same way whatever its heading.
  lean.Step(glm::inverse(GetObject().transform.Rotation()) * acceleration, GetWorld().kFixedStep);
}

void VehicleVisuals::LateUpdate() {
  if (Object* shell = GetObject().FindChild(kBodyName)) shell->transform.localRotation = lean.Rotation();
  const VehicleController* controller = GetObject().GetComponent<VehicleController>();
  const Vehicle* vehicle = controller ? controller->GetVehicle() : nullptr;
  if (vehicle == nullptr) return;
  // The wheels' poses are the physics' own; while the car is drawn between two steps they
  // move with it.
  const Rigidbody* body = GetObject().GetComponent<Rigidbody>();
  const bool between = body != nullptr && body->Interpolated();
  const Transform& transform = GetObject().transform;
  // The rotation that takes the last stepped pose to the drawn one.
  const glm::quat turn = between ? transform.Rotation() * glm::inverse(body->SteppedRotation()) : glm::quat(1, 0, 0, 0);
  for (int i = 0; i < Vehicle::kWheels; ++i) {
    if (Object* wheel = GetObject().FindChild(kWheelNames[i])) {
      if (between) {
        // Takes the wheel's offset from the stepped body, turns it and sets it on the drawn
        // position. If the car is drawn 0.1 m behind its stepped place with the same rotation, the
        // wheels also move back 0.1 m. Without this they would jitter against the body.
        wheel->transform.SetPositionAndRotation(
            transform.Position() + turn * (vehicle->WheelPosition(i) - body->SteppedPosition()),
            turn * vehicle->WheelRotation(i));
      } else {
        wheel->transform.SetPositionAndRotation(vehicle->WheelPosition(i), vehicle->WheelRotation(i));
      }
    }
  }
}

}  // namespace engine
