#include "engine/vehicle/VehicleVisuals.h"

#include <iterator>

#include "engine/core/Object.h"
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
  for (int i = 0; i < Vehicle::kWheels; ++i) {
    if (Object* wheel = GetObject().FindChild(kWheelNames[i])) {
      wheel->transform.SetPositionAndRotation(vehicle->WheelPosition(i), vehicle->WheelRotation(i));
    }
  }
}

}  // namespace engine
