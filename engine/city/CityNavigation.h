#pragma once
// The waypoint graph of the city's roads for routes: a node at each intersection, and each road
// an edge both ways.
#include "engine/city/CityLayout.h"
#include "engine/nav/WaypointGraph.h"

namespace engine {

WaypointGraph BuildRoadGraph(const CityLayout& layout);

}  // namespace engine
