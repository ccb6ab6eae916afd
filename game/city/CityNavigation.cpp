#include "game/city/CityNavigation.h"

namespace game {

engine::WaypointGraph BuildRoadGraph(const CityLayout& layout) {
  engine::WaypointGraph graph;
  const CityData& data = layout.Data();
  for (std::size_t i = 0; i < data.intersections.size(); ++i) {
    graph.AddNode(layout.IntersectionPosition(static_cast<int>(i)));
  }
  for (const CityRoad& road : data.roads) graph.AddEdge(road.from, road.to);
  return graph;
}

}  // namespace game
