/*
 * Finds both ends of the route by tag at each call, and sets them once before the base class
 * starts.
 */
#include "game/session/MinimapRouteDisplay.h"

#include "engine/core/World.h"
#include "game/core/Constants.h"

void MinimapRouteDisplay::Start() {
  instance = this;
  PickAndDestUpdate();
  engine::MinimapRoute::Start();
}

void MinimapRouteDisplay::PickAndDestUpdate() {
  engine::World& world = GetWorld();
  SetDestinationPoint(world.FindWithTag(kMarkerTag));
  SetStartPoint(world.FindWithTag(Velmora::Constants::Player));
}
