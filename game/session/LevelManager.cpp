/*
 * Moves the session from one point to the next by showing one volume and hiding another, then
 * re-aiming the minimap route. Which volumes is read from the counters of the pick-up and drop
 * handlers, so these must be up to date before either method is called.
 */
#include "game/session/LevelManager.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/session/DropTrigger_Hndlr.h"
#include "game/session/MinimapRouteDisplay.h"
#include "game/session/PickupTriggers_Handlr.h"

namespace {

// Takes an index from 0 but logs the point number from 1. A missing entry is only logged, so the
// other half of a switch still takes place.
void SetShown(const std::vector<engine::Ref<engine::Object>>& points, int index, bool shown, const char* what) {
  if (index < 0 || static_cast<std::size_t>(index) >= points.size() || !points[static_cast<std::size_t>(index)]) {
    engine::log::Warn("LevelManager: no ", what, " point ", index + 1);
    return;
  }
  points[static_cast<std::size_t>(index)]->SetActive(shown);
}

void AimRoute() {
  if (MinimapRouteDisplay* route = MinimapRouteDisplay::instance.Get()) route->PickAndDestUpdate();
}

}  // namespace

void LevelManager::PickupTriggersControl() {
  const PickupTriggers_Handlr* pickup = PickupTriggers_Handlr::instance.Get();
  if (pickup == nullptr) return;
  const int p = pickup->PickupTrigger_Num;
  SetShown(DropingTriggers, p - 1, true, "drop");
  SetShown(pickUpTriggers, p - 1, false, "pick-up");
  // Last, because the route finds its destination by tag and should meet only the newly shown
  // marker.
  AimRoute();
}

void LevelManager::dropTriggersControl() {
  const DropTrigger_Hndlr* drop = DropTrigger_Hndlr::instance.Get();
  if (drop == nullptr) return;
  const int d = drop->DropTrigger_Num;
  // The counter starts at 1 for the first drop: d = 1 shows entry 1, the second pick-up, and hides
  // entry 0, the first drop.
  SetShown(pickUpTriggers, d, true, "pick-up");
  SetShown(DropingTriggers, d - 1, false, "drop");
  AimRoute();
}

void LevelManager::OnCloned(const engine::CloneMap& map) {
  for (auto& ref : pickUpTriggers) map.Remap(ref);
  for (auto& ref : DropingTriggers) map.Remap(ref);
}
