#include "game/city/CarLooks.h"

#include <iterator>

#include "engine/render/mesh/MeshBuilder.h"
#include "engine/vehicle/VehicleVisuals.h"

namespace game {

namespace {

// Plain colours, not the taxis' livery.
const glm::vec4 kPaints[] = {{0.75f, 0.75f, 0.78f, 1.0f}, {0.15f, 0.2f, 0.45f, 1.0f}, {0.55f, 0.08f, 0.1f, 1.0f},
                             {0.1f, 0.1f, 0.12f, 1.0f},   {0.92f, 0.92f, 0.9f, 1.0f}, {0.25f, 0.4f, 0.3f, 1.0f},
                             {0.5f, 0.35f, 0.2f, 1.0f},   {0.3f, 0.55f, 0.75f, 1.0f}};

}  // namespace

std::size_t PlainPaintCount() { return std::size(kPaints); }

engine::shapes::CarLook PlainCarLook(const engine::CarModel& model, std::size_t paint) {
  engine::shapes::CarLook look = engine::ShapeLookOf(model);
  look.bodyColor = kPaints[paint % std::size(kPaints)];
  look.windowColor = engine::shapes::CarLook{}.windowColor;
  look.roofSign = false;
  look.checker = false;
  return look;
}

engine::MeshRef StandingCarMesh(const engine::shapes::CarLook& look) {
  engine::MeshBuilder builder;
  builder.Append(*engine::shapes::CarBody(look), glm::mat4(1.0f));
  builder.Append(*engine::shapes::CarLights(look), glm::mat4(1.0f));
  builder.Append(*engine::shapes::CarDoor(look), engine::Place(engine::shapes::CarDoorHinge(look)));
  const engine::MeshRef wheel = engine::shapes::Wheel(look.wheelRadius, 0.24f);
  for (const glm::vec3& at : engine::shapes::CarWheelPositions(look)) builder.Append(*wheel, engine::Place(at));
  return builder.Build("StandingCar");
}

}  // namespace game
