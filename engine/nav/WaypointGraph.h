#pragma once
// A graph of waypoints joined by straight edges (one way or both ways), and the nearest point
// of the graph to any position.
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Result.h"

namespace engine {

class WaypointGraph {
 public:
  struct Edge {
    int to = 0;
    float length = 0.0f;
  };
  // A point on the edge from `from` to `to`, t along it (0 at `from`).
  struct Snap {
    int from = 0;
    int to = 0;
    float t = 0.0f;
    glm::vec3 point{0.0f};
    float distance = 0.0f;  // from the queried position
  };

  int AddNode(const glm::vec3& position);
  // Fails for an index that is not a node, or an edge from a node to itself.
  Status AddEdge(int from, int to, bool bothWays = true);

  std::size_t NodeCount() const { return nodes_.size(); }
  const glm::vec3& Node(int index) const { return nodes_[static_cast<std::size_t>(index)]; }
  const std::vector<Edge>& EdgesFrom(int node) const { return edges_[static_cast<std::size_t>(node)]; }
  bool HasEdge(int from, int to) const;

  // The nearest point on any edge (ties: the first edge added); empty when there are no edges.
  std::optional<Snap> Nearest(const glm::vec3& position) const;

 private:
  std::vector<glm::vec3> nodes_;
  std::vector<std::vector<Edge>> edges_;
};

}  // namespace engine
