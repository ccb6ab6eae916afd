#pragma once
// The drawn looks of the cars that are not the player's: traffic and the cars parked along the
// kerbs take the shapes of the game's car models in plain paints, without the taxi's sign.
#include <cstddef>

#include <glm/glm.hpp>

#include "engine/render/mesh/MeshData.h"
#include "engine/render/mesh/Shapes.h"
#include "engine/vehicle/CarModel.h"

namespace game {

// How many plain paints there are (a paint index is taken modulo this).
std::size_t PlainPaintCount();
engine::shapes::CarLook PlainCarLook(const engine::CarModel& model, std::size_t paint);
// A standing car in one mesh: body, door and wheels, on the ground at the origin.
engine::MeshRef StandingCarMesh(const engine::shapes::CarLook& look);

}  // namespace game
