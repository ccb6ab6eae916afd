/*
 * Builds the meshes of cars that are told apart by a tint instead of by a mesh for each colour.
 * PlainCarLook gives the model a white body, PlainCarMeshesOf cuts that look into parts, and
 * StandingCarMeshesOf merges the parts again into two meshes for a car that does not move. Pure
 * white is the mark that separates paint from trim, so the look and the split have to agree on it.
 */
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
// The index wraps: with eight paints, 10 gives the paint at index 2.
glm::vec4 PlainPaint(std::size_t paint) { return kPaints[paint % std::size(kPaints)]; }

engine::shapes::CarLook PlainCarLook(const engine::CarModel& model) {
  engine::shapes::CarLook look = engine::ShapeLookOf(model);
  look.bodyColor = glm::vec4(1.0f);
  look.windowColor = engine::shapes::CarLook{}.windowColor;
  look.roofSign = false;
  look.checker = false;
  return look;
}

PlainCarMeshes PlainCarMeshesOf(const engine::CarModel& model) {
  const engine::shapes::CarLook look = PlainCarLook(model);
  const engine::MeshRef body = engine::shapes::CarBody(look);
  // The match with the white set in PlainCarLook is exact. A different body colour there would
  // move the body into the trim mesh, where no tint reaches it.
  auto painted = [](const glm::vec4& color) { return color == glm::vec4(1.0f); };
  return {engine::SelectTriangles(*body, painted, "CarPaint"),
          engine::SelectTriangles(
              *body, [&](const glm::vec4& color) { return !painted(color); }, "CarTrim"),
          engine::shapes::CarLights(look),
          engine::shapes::CarDoor(look),
          engine::shapes::Wheel(look.wheelRadius, 0.24f),
          engine::shapes::CarFar(look)};
}

StandingCarMeshes StandingCarMeshesOf(const engine::CarModel& model) {
  const engine::shapes::CarLook look = PlainCarLook(model);
  const PlainCarMeshes parts = PlainCarMeshesOf(model);
  engine::MeshBuilder paint, rest;
  paint.Append(*parts.paint, glm::mat4(1.0f));
  // The door goes with the paint so that it takes the same tint as the body.
  paint.Append(*parts.door, engine::Place(engine::shapes::CarDoorHinge(look)));
  rest.Append(*parts.rest, glm::mat4(1.0f));
  rest.Append(*parts.lights, glm::mat4(1.0f));
  for (const glm::vec3& at : engine::shapes::CarWheelPositions(look)) rest.Append(*parts.wheel, engine::Place(at));
  return {paint.Build("StandingCarPaint"), rest.Build("StandingCarRest")};
}

}  // namespace game
