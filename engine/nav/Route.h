#pragma once
// Shortest routes through a waypoint graph (A*), between any two positions: each end is first
// taken to the nearest point of the graph.
#include <vector>

#include <glm/glm.hpp>

#include "engine/nav/WaypointGraph.h"

namespace engine {

struct Route {
  bool found = false;
  // From the start position through the graph to the destination position.
  std::vector<glm::vec3> points;
  float length = 0.0f;
};

Route FindRoute(const WaypointGraph& graph, const glm::vec3& start, const glm::vec3& destination);

// Keeps a route between a start and a destination that may move, recalculated at a fixed
// interval of game time (and at once when an end is set).
class RoutePlanner {
 public:
  explicit RoutePlanner(const WaypointGraph* graph = nullptr, float interval = 0.5f)
      : graph_(graph), interval_(interval) {}

  void SetGraph(const WaypointGraph* graph) {
    graph_ = graph;
    due_ = 0.0f;
  }
  void SetInterval(float seconds) { interval_ = seconds; }
  float Interval() const { return interval_; }
  // Asks for a recalculation at the next update.
  void Invalidate() { due_ = 0.0f; }

  // Recalculates when due; true when it did.
  bool Update(float dt, const glm::vec3& start, const glm::vec3& destination);
  const Route& Current() const { return route_; }
  int Recalculations() const { return recalculations_; }

 private:
  const WaypointGraph* graph_;
  float interval_;
  float due_ = 0.0f;
  Route route_;
  int recalculations_ = 0;
};

}  // namespace engine
