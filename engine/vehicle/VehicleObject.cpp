/*
 * Assembles a drivable car object from a CarModel and keeps its drawn wheels on the simulated
 * ones. BuildVehicleObject creates the children, places them relative to the ground height from
 * GroundBelowOrigin, adds the components and only then sets the car's final active state. The
 * wheel names tie the two halves together: the builder gives them to the children, and LateUpdate
 * finds the children by them.
 */
#include "engine/vehicle/VehicleObject.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/render/mesh/Shapes.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/vehicle/Vehicle.h"
#include "engine/vehicle/VehicleController.h"

namespace engine {

namespace {

// The order matters: index i must name the same wheel here, in the Vehicle and in the positions
// from CarWheelPositions.
constexpr const char* kWheelNames[Vehicle::kWheels] = {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"};

shapes::CarLook LookOf(const CarModel& model) {
  shapes::CarLook look;
  const CarLook& own = model.look;
  // Half extents are doubled into full sizes. Body 0.3, cabin 0.25 and wheel radius 0.35 give a
  // height of 1.1 + 0.35 = 1.45.
  look.size = {own.bodyHalfExtents.x * 2.0f, (own.bodyHalfExtents.y + own.cabinHalfExtents.y) * 2.0f + model.wheelRadius,
               own.bodyHalfExtents.z * 2.0f};
  look.wheelRadius = model.wheelRadius;
  look.bodyColor = glm::vec4(own.bodyColor, 1.0f);
  look.windowColor = glm::vec4(own.cabinColor, 1.0f);
  look.roofSign = own.roofSign;
  return look;
}

}  // namespace

float GroundBelowOrigin(const CarModel& model) {
  // Suspension mount, rest length less the sag under the car's weight, and the wheel.
  const float sag = 9.81f / (4.0f * model.handling.suspensionStiffness);
  // A y coordinate in the car's space, normally negative. Stiffness 30 gives a sag of 9.81 / 120 =
  // 0.082; with mount 0.1, rest length 0.3 and radius 0.35 the ground lies at about -0.468.
  return model.wheelMountY - (model.handling.suspensionRestLength - sag) - model.wheelRadius;
}

void VehicleVisuals::LateUpdate() {
  const VehicleController* controller = GetObject().GetComponent<VehicleController>();
  const Vehicle* vehicle = controller ? controller->GetVehicle() : nullptr;
  // Until the controller has built its Vehicle, the wheels stay where the builder put them.
  if (vehicle == nullptr) return;
  for (int i = 0; i < Vehicle::kWheels; ++i) {
    if (Object* wheel = GetObject().FindChild(kWheelNames[i])) {
      wheel->transform.SetPositionAndRotation(vehicle->WheelPosition(i), vehicle->WheelRotation(i));
    }
  }
}

Object& BuildVehicleObject(Scene& scene, const CarModel& model, const std::string& name, bool inactive) {
  Object& car = scene.CreateObject(name);
  // Kept inactive while it is put together, so the car goes live only once its children and
  // components are in place.
  car.SetActive(false);
  auto child = [&](const std::string& childName, glm::vec3 at) -> Object& {
    Object& object = scene.CreateObject(childName);
    object.SetParent(&car);
    object.transform.localPosition = at;
    return object;
  };
  const shapes::CarLook look = LookOf(model);
  const float ground = GroundBelowOrigin(model);
  child("Body", {0.0f, ground, 0.0f}).AddComponent<MeshRenderer>(shapes::CarBody(look), Material{});
  // The object's origin is the hinge, so rotating the object swings the door about it.
  child("Door1", shapes::CarDoorHinge(look) + glm::vec3(0.0f, ground, 0.0f))
      .AddComponent<MeshRenderer>(shapes::CarDoor(look), Material{});
  // One mesh serves all the wheels.
  const MeshRef wheel = shapes::Wheel(model.wheelRadius, model.wheelWidth);
  const std::vector<glm::vec3> wheels = shapes::CarWheelPositions(look);
  for (int i = 0; i < Vehicle::kWheels; ++i) {
    child(kWheelNames[i], wheels[static_cast<std::size_t>(i)] + glm::vec3(0.0f, ground, 0.0f))
        .AddComponent<MeshRenderer>(wheel, Material{});
  }
  child(VehicleController::kEngineSoundsName, glm::vec3(0.0f)).AddComponent<AudioSource>();
  child(VehicleController::kExhaustSoundName, {0.0f, ground + 0.3f, -model.look.bodyHalfExtents.z})
      .AddComponent<AudioSource>();
  // Stands 0.8 outside the body on the negative x side, at ground height: a half width of 0.9 puts
  // it at x = -1.7.
  child("GetInPos", {-model.look.bodyHalfExtents.x - 0.8f, ground, 0.6f});
  car.AddComponent<VehicleController>(model);
  car.AddComponent<VehicleVisuals>();
  car.SetActive(!inactive);
  return car;
}

}  // namespace engine
