#pragma once
// The drawn looks of the cars that are not the player's: traffic and the cars parked along the
// kerbs take the shapes of the game's car models in plain paints, without the taxi's sign.
#include <cstddef>

#include <glm/glm.hpp>

#include "engine/render/mesh/MeshData.h"
#include "engine/render/mesh/Shapes.h"
#include "engine/vehicle/CarModel.h"

namespace game {

// How many plain paints there are (a paint index is taken modulo this), and each of them.
std::size_t PlainPaintCount();
glm::vec4 PlainPaint(std::size_t paint);
// The look of a model's plain cars, painted white: the paint of a copy is its tint.
engine::shapes::CarLook PlainCarLook(const engine::CarModel& model);

// A model's plain car in the parts that draw alike for every paint: the painted body (and
// door) to tint, the rest as it is (trim, glass, lamps), the door, a wheel, and the stand-in for
// afar (painted white, to tint).
struct PlainCarMeshes {
  engine::MeshRef paint, rest, lights, door, wheel, far;
};
PlainCarMeshes PlainCarMeshesOf(const engine::CarModel& model);
// A standing car in two meshes: what takes its paint (body and door) and the rest (trim, glass,
// lamps and wheels), on the ground at the origin.
struct StandingCarMeshes {
  engine::MeshRef paint, rest;
};
StandingCarMeshes StandingCarMeshesOf(const engine::CarModel& model);

}  // namespace game
