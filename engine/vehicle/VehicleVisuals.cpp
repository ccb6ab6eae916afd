#include "engine/vehicle/VehicleVisuals.h"

#include <iterator>

#include "engine/core/Object.h"
#include "engine/physics/Colliders.h"
#include "engine/vehicle/Vehicle.h"
#include "engine/vehicle/VehicleController.h"

namespace engine {

static_assert(std::size(VehicleVisuals::kWheelNames) == Vehicle::kWheels);

shapes::CarLook ShapeLookOf(const CarModel& model) {
  shapes::CarLook look;
  const CarLook& own = model.look;
  look.size = {own.bodyHalfExtents.x * 2.0f,
               (own.bodyHalfExtents.y + own.cabinHalfExtents.y) * 2.0f + model.wheelRadius,
               own.bodyHalfExtents.z * 2.0f};
  look.wheelRadius = model.wheelRadius;
  look.bodyColor = glm::vec4(own.bodyColor, 1.0f);
  look.windowColor = glm::vec4(own.cabinColor, 1.0f);
  look.roofSign = own.roofSign;
  return look;
}

float GroundBelowOrigin(const CarModel& model) {
  // Suspension mount, rest length less the sag under the car's weight, and the wheel.
  const float sag = 9.81f / (4.0f * model.handling.suspensionStiffness);
  return model.wheelMountY - (model.handling.suspensionRestLength - sag) - model.wheelRadius;
}

void VehicleVisuals::LateUpdate() {
  const VehicleController* controller = GetObject().GetComponent<VehicleController>();
  const Vehicle* vehicle = controller ? controller->GetVehicle() : nullptr;
  if (vehicle == nullptr) return;
  // The wheels' poses are the physics' own; while the car is drawn between two steps they
  // move with it.
  const Rigidbody* body = GetObject().GetComponent<Rigidbody>();
  const bool between = body != nullptr && body->Interpolated();
  const Transform& transform = GetObject().transform;
  const glm::quat turn = between ? transform.Rotation() * glm::inverse(body->SteppedRotation()) : glm::quat(1, 0, 0, 0);
  for (int i = 0; i < Vehicle::kWheels; ++i) {
    if (Object* wheel = GetObject().FindChild(kWheelNames[i])) {
      if (between) {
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
