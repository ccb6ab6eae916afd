#include "game/city/CityNavigation.h"

#include "engine/core/Log.h"

namespace game {

engine::WaypointGraph BuildRoadGraph(const CityLayout& layout) {
  engine::WaypointGraph graph;
  const CityData& data = layout.Data();
  for (std::size_t i = 0; i < data.intersections.size(); ++i) {
    graph.AddNode(layout.IntersectionPosition(static_cast<int>(i)));
  }
  // The city's loader checked every road's ends; a refusal here would be a fault of the layout.
  for (const CityRoad& road : data.roads) {
    if (const engine::Status added = graph.AddEdge(road.from, road.to); !added) {
      engine::log::Error("city: road ", road.name, ": ", added.Error());
    }
  }
  return graph;
}

}  // namespace game
