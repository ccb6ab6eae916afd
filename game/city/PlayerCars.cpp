/*
 * Reads size and pose afresh on every call but keeps the found players between calls, refreshing
 * that list when the world's structure version differs from the stored one.
 */
#include "game/city/PlayerCars.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/vehicle/VehicleController.h"
#include "game/core/Constants.h"

namespace game {

std::vector<Footprint> PlayerCars::Footprints(const engine::World& world) {
  if (world.StructureVersion() != version_) {
    players_ = world.FindAllWithTag(Velmora::Constants::Player);
    version_ = world.StructureVersion();
  }
  std::vector<Footprint> footprints;
  for (const engine::Object* player : players_) {
    // Tag and activity are checked again here, so a kept player that has lost either is skipped
    // without a new search.
    if (player->tag != Velmora::Constants::Player || !player->ActiveInHierarchy()) continue;
    glm::vec2 half(0.95f, 2.3f);
    if (const auto* controller = player->GetComponent<engine::VehicleController>()) {
      half = {controller->model.look.bodyHalfExtents.x, controller->model.look.bodyHalfExtents.z};
    }
    const glm::vec3 position = player->transform.Position();
    const glm::vec3 forward = player->transform.Forward();
    // A forward of (1, 0, 0) gives atan2(1, 0), a quarter turn from +z.
    footprints.push_back(Footprint::At({position.x, position.z}, std::atan2(forward.x, forward.z), half));
  }
  return footprints;
}

}  // namespace game
