/*
 * Runs A* over the graph's nodes plus two temporary ones, the start and the destination snapped to
 * their nearest edges, then follows the predecessor links back from the goal to build the list of
 * points. RoutePlanner puts a countdown in front of that search: it is fed the elapsed time and
 * searches again only when the interval has run out.
 */
#include "engine/nav/Route.h"

#include <algorithm>
#include <limits>
#include <queue>

namespace engine {

namespace {

constexpr float kSamePoint = 0.05f;

// Skips a point that nearly coincides with the last one kept, as when the start already lies on
// the graph and equals its snapped point.
void Append(std::vector<glm::vec3>& points, const glm::vec3& point) {
  if (points.empty() || glm::distance(points.back(), point) > kSamePoint) points.push_back(point);
}

}  // namespace

Route FindRoute(const WaypointGraph& graph, const glm::vec3& start, const glm::vec3& destination) {
  Route route;
  const auto from = graph.Nearest(start);
  const auto to = graph.Nearest(destination);
  if (!from || !to) return route;

  // Nodes of the graph, then the two snapped ends as extra nodes.
  const int count = static_cast<int>(graph.NodeCount());
  const int startNode = count;
  const int goalNode = count + 1;
  auto position = [&](int node) {
    if (node == startNode) return from->point;
    if (node == goalNode) return to->point;
    return graph.Node(node);
  };
  // Edges out of the start point run along its edge (and back, if the edge runs both ways);
  // edges into the goal point likewise.
  auto entersGoal = [&](int node) -> bool {
    return node == to->from || (node == to->to && graph.HasEdge(to->to, to->from));
  };
  // A two-way edge is stored as two opposite ones, so the two ends may have snapped to the same
  // stretch in different directions.
  const bool sameEdge =
      (from->from == to->from && from->to == to->to) || (from->from == to->to && from->to == to->from);

  std::vector<float> cost(static_cast<std::size_t>(count + 2), std::numeric_limits<float>::infinity());
  std::vector<int> previous(static_cast<std::size_t>(count + 2), -1);
  using Entry = std::pair<float, int>;  // estimate, node
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  auto relax = [&](int node, int next, float step) {
    const float candidate = cost[static_cast<std::size_t>(node)] + step;
    if (candidate < cost[static_cast<std::size_t>(next)]) {
      cost[static_cast<std::size_t>(next)] = candidate;
      previous[static_cast<std::size_t>(next)] = node;
      // An improved node is pushed again, as the queue cannot change an entry; the older entry is
      // skipped when it comes up.
      open.push({candidate + glm::distance(position(next), to->point), next});
    }
  };
  cost[static_cast<std::size_t>(startNode)] = 0.0f;
  open.push({glm::distance(from->point, to->point), startNode});
  while (!open.empty()) {
    const auto [estimate, node] = open.top();
    open.pop();
    if (node == goalNode) break;
    // Taking the distance to the goal back off gives the cost at the time of the push. Pushed at
    // cost 12 and since improved to 9, the entry is stale; the small tolerance absorbs rounding.
    if (estimate - glm::distance(position(node), to->point) > cost[static_cast<std::size_t>(node)] + 1e-3f) {
      continue;  // a stale entry
    }
    if (node == startNode) {
      relax(node, from->to, glm::distance(from->point, graph.Node(from->to)));
      if (graph.HasEdge(from->to, from->from)) {
        relax(node, from->from, glm::distance(from->point, graph.Node(from->from)));
      }
      // Both on one edge: straight along it, if its direction allows.
      if (sameEdge) {
        // On opposite edges the goal's t counts from the other end: start t 0.3 and goal t 0.6 put
        // the goal 0.4 along the start's edge, and 0.6 <= 0.7 says it lies ahead.
        const bool forward = from->from == to->from ? to->t >= from->t : to->t <= 1.0f - from->t;
        if (forward || graph.HasEdge(from->to, from->from)) {
          relax(node, goalNode, glm::distance(from->point, to->point));
        }
      }
      // The start is not a node of the graph, so looking up its edges below would index past the
      // end.
      continue;
    }
    if (entersGoal(node)) relax(node, goalNode, glm::distance(graph.Node(node), to->point));
    for (const WaypointGraph::Edge& edge : graph.EdgesFrom(node)) relax(node, edge.to, edge.length);
  }
  // No predecessor means the goal was never reached: the route goes back empty and not found.
  if (previous[static_cast<std::size_t>(goalNode)] < 0) return route;

  std::vector<int> chain;
  for (int node = goalNode; node >= 0; node = previous[static_cast<std::size_t>(node)]) chain.push_back(node);
  std::reverse(chain.begin(), chain.end());
  Append(route.points, start);
  for (int node : chain) Append(route.points, position(node));
  Append(route.points, destination);
  for (std::size_t i = 1; i < route.points.size(); ++i) {
    route.length += glm::distance(route.points[i - 1], route.points[i]);
  }
  route.found = true;
  return route;
}

bool RoutePlanner::Update(float dt, const glm::vec3& start, const glm::vec3& destination) {
  due_ -= dt;
  if (due_ > 0.0f || graph_ == nullptr) return false;
  // Overshoot is not carried over: with an interval of 0.5 and steps of 0.2, a search comes every
  // third step, 0.6 apart.
  due_ = interval_;
  route_ = FindRoute(*graph_, start, destination);
  ++recalculations_;
  return true;
}

}  // namespace engine
