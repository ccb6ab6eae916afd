#pragma once
// The waypoint graph of the city's roads for routes: a node at each intersection, and each road
// an edge both ways.
#include "engine/nav/WaypointGraph.h"
#include "game/city/CityLayout.h"

namespace game {

engine::WaypointGraph BuildRoadGraph(const CityLayout& layout);

}  // namespace game
