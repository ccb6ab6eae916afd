/*
 * Builds the taxi as a small object tree and lays out its on-screen controls. The root holds the
 * vehicle controller, visuals and effects; below it are the body, wheels, sound holders and
 * boarding point, while the lights and door hang from the body. One look derived from the car
 * model places the shapes, and one ground height sets them on the same level. The controller is
 * given its sound children by name, so those names must match the objects made here.
 */
#include "game/city/Taxi.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/render/mesh/Shapes.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/vehicle/Vehicle.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleEffects.h"
#include "engine/vehicle/VehicleVisuals.h"
#include "game/core/Constants.h"

namespace game {

engine::Object& BuildTaxiObject(engine::Scene& scene, const engine::CarModel& model, const std::string& name,
                                bool inactive) {
  engine::Object& car = scene.CreateObject(name);
  // The car stays inactive until its children and components are all in place; the last step sets
  // the state the caller asked for.
  car.SetActive(false);
  auto child = [&](const std::string& childName, glm::vec3 at) -> engine::Object& {
    engine::Object& object = scene.CreateObject(childName);
    object.SetParent(&car);
    object.transform.localPosition = at;
    return object;
  };
  const engine::shapes::CarLook look = engine::ShapeLookOf(model);
  const float ground = engine::GroundBelowOrigin(model);
  // The body carries its lamps and the door, so that they lean with it.
  engine::Object& body = child(engine::VehicleVisuals::kBodyName, {0.0f, ground, 0.0f});
  body.AddComponent<engine::MeshRenderer>(engine::shapes::CarBody(look), engine::Material{});
  // Positions given here are relative to the body, which already stands at the ground height.
  // Children of the car itself must add that height on their own, as the wheels do.
  auto part = [&](const std::string& partName, glm::vec3 at) -> engine::Object& {
    engine::Object& object = scene.CreateObject(partName);
    object.SetParent(&body);
    object.transform.localPosition = at;
    return object;
  };
  part("Lights", glm::vec3(0.0f))
      .AddComponent<engine::MeshRenderer>(engine::shapes::CarLights(look), engine::Material{glm::vec4(1.0f), "", 1.0f});
  part(Velmora::Constants::Door_1, engine::shapes::CarDoorHinge(look))
      .AddComponent<engine::MeshRenderer>(engine::shapes::CarDoor(look), engine::Material{});
  const engine::MeshRef wheel = engine::shapes::Wheel(model.wheelRadius, model.wheelWidth);
  const std::vector<glm::vec3> wheels = engine::shapes::CarWheelPositions(look);
  for (int i = 0; i < engine::Vehicle::kWheels; ++i) {
    child(engine::VehicleVisuals::kWheelNames[i], wheels[static_cast<std::size_t>(i)] + glm::vec3(0.0f, ground, 0.0f))
        .AddComponent<engine::MeshRenderer>(wheel, engine::Material{});
  }
  child(kTaxiEngineSoundsName, glm::vec3(0.0f)).AddComponent<engine::AudioSource>();
  child(kTaxiExhaustSoundName, engine::shapes::CarExhaust(look) + glm::vec3(0.0f, ground, 0.0f))
      .AddComponent<engine::AudioSource>();
  // The point lies 0.8 beyond the body's side towards -x: a half width of 0.9 puts it at x = -1.7.
  child(kTaxiBoardingPointName, {-model.look.bodyHalfExtents.x - 0.8f, ground, 0.6f});
  engine::VehicleController& controller = car.AddComponent<engine::VehicleController>(model);
  controller.engineSoundsName = kTaxiEngineSoundsName;
  controller.exhaustSoundName = kTaxiExhaustSoundName;
  controller.silentCollision = [](const engine::Object& other) { return other.CompareTag(kRouteMarkerTag); };
  car.AddComponent<engine::VehicleVisuals>();
  engine::VehicleEffects& effects = car.AddComponent<engine::VehicleEffects>();
  effects.exhaust = engine::shapes::CarExhaust(look) + glm::vec3(0.0f, ground, 0.0f);
  // Each effect point is one wheel radius below the wheel's own position, at the foot of the wheel
  // rather than its hub.
  for (const glm::vec3& at : wheels) effects.wheels.push_back(at + glm::vec3(0.0f, ground - model.wheelRadius, 0.0f));
  car.SetActive(!inactive);
  return car;
}

// Offsets count from the corner named first, so those from the right corner have a negative x to
// lead into the screen. The arrows and the wheel share the same area on the left.
engine::DrivingControlsLayout TaxiDrivingControlsLayout() {
  const glm::vec2 bottomLeft(0.0f, 0.0f);
  const glm::vec2 bottomRight(1.0f, 0.0f);
  engine::DrivingControlsLayout layout;
  layout.brakePedal = {bottomRight, {-336.0f, 126.0f}, {200.0f, 150.0f}, "BRAKE"};
  layout.gasPedal = {bottomRight, {-100.0f, 165.0f}, {150.0f, 250.0f}, "GAS"};
  layout.leftArrow = {bottomLeft, {130.0f, 130.0f}, {170.0f, 170.0f}, "\xE2\x97\x80"};
  layout.rightArrow = {bottomLeft, {340.0f, 130.0f}, {170.0f, 170.0f}, "\xE2\x96\xB6"};
  layout.steeringWheel = {bottomLeft, {200.0f, 160.0f}, {300.0f, 300.0f}, ""};
  return layout;
}

}  // namespace game
