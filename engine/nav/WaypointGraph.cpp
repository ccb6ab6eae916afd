/*
 * Keeps, for each node, the list of edges leaving it; a two-way edge is one entry in each end's
 * list. Nearest projects the position onto the stored edges one by one and keeps the closest
 * point.
 */
#include "engine/nav/WaypointGraph.h"

#include <algorithm>
#include <string>

namespace engine {

int WaypointGraph::AddNode(const glm::vec3& position) {
  nodes_.push_back(position);
  // Keeps both lists equally long, which the lookups by node index rely on.
  edges_.emplace_back();
  return static_cast<int>(nodes_.size()) - 1;
}

Status WaypointGraph::AddEdge(int from, int to, bool bothWays) {
  const int count = static_cast<int>(nodes_.size());
  if (from < 0 || to < 0 || from >= count || to >= count) {
    return Fail("waypoint graph: no edge " + std::to_string(from) + " -> " + std::to_string(to) + ": there are " +
                std::to_string(count) + " nodes");
  }
  if (from == to) return Fail("waypoint graph: no edge from node " + std::to_string(from) + " to itself");
  const float length = glm::distance(Node(from), Node(to));
  // An edge that exists is skipped without failing, so adding a one-way edge again with bothWays
  // makes it two-way.
  if (!HasEdge(from, to)) edges_[static_cast<std::size_t>(from)].push_back({to, length});
  if (bothWays && !HasEdge(to, from)) edges_[static_cast<std::size_t>(to)].push_back({from, length});
  return Ok();
}

bool WaypointGraph::HasEdge(int from, int to) const {
  const auto& list = EdgesFrom(from);
  return std::any_of(list.begin(), list.end(), [&](const Edge& edge) { return edge.to == to; });
}

std::optional<WaypointGraph::Snap> WaypointGraph::Nearest(const glm::vec3& position) const {
  std::optional<Snap> best;
  for (std::size_t from = 0; from < nodes_.size(); ++from) {
    for (const Edge& edge : edges_[from]) {
      const glm::vec3 a = nodes_[from];
      const glm::vec3 b = nodes_[static_cast<std::size_t>(edge.to)];
      const glm::vec3 ab = b - a;
      const float lengthSquared = glm::dot(ab, ab);
      // On an edge 10 long, a position 12 along gives 1.2, clamped to 1, the far node. Nodes at
      // the same place would divide by zero, so t stays 0.
      const float t = lengthSquared > 0.0f ? std::clamp(glm::dot(position - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
      const glm::vec3 point = a + ab * t;
      const float distance = glm::distance(point, position);
      if (!best || distance < best->distance) {
        best = Snap{static_cast<int>(from), edge.to, t, point, distance};
      }
    }
  }
  return best;
}

}  // namespace engine
