/*
 * Checks route finding over a road graph. FindRoute joins a free start and destination to the
 * roads beside them and returns the points passed and the total length; RoutePlanner repeats the
 * search at an interval while the ends move. The graphs are small enough that the expected lengths
 * can be summed by hand, leg by leg.
 */
#include "engine/nav/Route.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// A 3 x 3 grid of nodes 100 m apart: node (i, j) is index j * 3 + i at (100 i, 0, 100 j).
class GridRouteTest : public ::testing::Test {
 protected:
  GridRouteTest() {
    for (int j = 0; j < 3; ++j) {
      for (int i = 0; i < 3; ++i) graph.AddNode({100.0f * i, 0.0f, 100.0f * j});
    }
    for (int j = 0; j < 3; ++j) {
      for (int i = 0; i < 3; ++i) {
        if (i < 2) {
          EXPECT_TRUE(graph.AddEdge(j * 3 + i, j * 3 + i + 1));
        }
        if (j < 2) {
          EXPECT_TRUE(graph.AddEdge(j * 3 + i, (j + 1) * 3 + i));
        }
      }
    }
  }
  WaypointGraph graph;
};

TEST_F(GridRouteTest, RouteRunsFromStartThroughTheGraphToTheDestination) {
  const glm::vec3 start{-5.0f, 0.0f, 30.0f};          // beside the edge (0,0)-(0,1)
  const glm::vec3 destination{205.0f, 0.0f, 170.0f};  // beside the edge (2,1)-(2,2)
  const Route route = FindRoute(graph, start, destination);
  ASSERT_TRUE(route.found);
  EXPECT_EQ(route.points.front(), start);
  EXPECT_EQ(route.points.back(), destination);
  // 5 off the road, 70 up to (0,1)... any shortest way is 70 + 200 + 70 along the roads.
  EXPECT_NEAR(route.length, 5.0f + 70.0f + 200.0f + 70.0f + 5.0f, 0.01f);
  // Skips the start, the destination and the road point beside each, leaving graph nodes. With i +
  // 2 on the left, a route of fewer than two points cannot wrap the unsigned size.
  for (std::size_t i = 2; i + 2 < route.points.size(); ++i) {
    EXPECT_EQ(route.points[i].x == 0.0f || route.points[i].x == 100.0f || route.points[i].x == 200.0f, true);
  }
}

TEST_F(GridRouteTest, BothEndsOnOneEdgeGoStraightAlongIt) {
  // Both ends lie between the nodes at x = 100 and x = 200; going by way of those nodes would cost
  // 20 + 100 + 20 = 140.
  const Route route = FindRoute(graph, {120.0f, 0.0f, 0.0f}, {180.0f, 0.0f, 0.0f});
  ASSERT_TRUE(route.found);
  EXPECT_EQ(route.points.size(), 2u);
  EXPECT_NEAR(route.length, 60.0f, 1e-3f);
}

TEST_F(GridRouteTest, EndsOnANodeGiveNoZeroLengthLegs) {
  const Route route = FindRoute(graph, {0.0f, 0.0f, 0.0f}, {200.0f, 0.0f, 200.0f});
  ASSERT_TRUE(route.found);
  EXPECT_NEAR(route.length, 400.0f, 1e-3f);
  // An end on a node coincides with its own road point, so such repeats must not survive as
  // separate points.
  for (std::size_t i = 1; i < route.points.size(); ++i) {
    EXPECT_GT(glm::distance(route.points[i - 1], route.points[i]), 0.05f);
  }
}

TEST(RouteTest, OneWayEdgesAreFollowedOnlyForwards) {
  // A triangle a -> b -> c -> a, one way; going from near b back towards a takes the long way.
  WaypointGraph graph;
  const int a = graph.AddNode({0, 0, 0});
  const int b = graph.AddNode({100, 0, 0});
  const int c = graph.AddNode({50, 0, 80});
  ASSERT_TRUE(graph.AddEdge(a, b, false));
  ASSERT_TRUE(graph.AddEdge(b, c, false));
  ASSERT_TRUE(graph.AddEdge(c, a, false));
  const Route route = FindRoute(graph, {60, 0, 0}, {40, 0, 0});
  ASSERT_TRUE(route.found);
  const float bc = glm::distance(graph.Node(b), graph.Node(c));
  const float ca = glm::distance(graph.Node(c), graph.Node(a));
  // The destination lies 20 behind the start on a -> b, so the direct way is barred: 40 on to b,
  // about 94.3 each for bc and ca, then 40 from a, about 268.7 in all.
  EXPECT_NEAR(route.length, 40.0f + bc + ca + 40.0f, 0.01f);
}

TEST(RouteTest, NoRouteBetweenDisconnectedPartsOrInAnEmptyGraph) {
  WaypointGraph graph;
  EXPECT_FALSE(FindRoute(graph, {0, 0, 0}, {1, 0, 1}).found);
  ASSERT_TRUE(graph.AddEdge(graph.AddNode({0, 0, 0}), graph.AddNode({10, 0, 0})));
  ASSERT_TRUE(graph.AddEdge(graph.AddNode({0, 0, 100}), graph.AddNode({10, 0, 100})));
  const Route route = FindRoute(graph, {5, 0, 1}, {5, 0, 99});
  EXPECT_FALSE(route.found);
  EXPECT_TRUE(route.points.empty());
}

TEST(RouteTest, BadEdgesAreRefused) {
  WaypointGraph graph;
  const int a = graph.AddNode({0, 0, 0});
  const Status loop = graph.AddEdge(a, a);
  EXPECT_FALSE(loop);
  EXPECT_NE(loop.Error().find("itself"), std::string::npos) << loop.Error();
  const Status missing = graph.AddEdge(a, 7);
  EXPECT_FALSE(missing);
  EXPECT_NE(missing.Error().find("7"), std::string::npos) << missing.Error();
  EXPECT_TRUE(graph.EdgesFrom(a).empty());
}

TEST(RoutePlannerTest, RecalculatesAtItsIntervalAndFollowsMovingEnds) {
  WaypointGraph graph;
  ASSERT_TRUE(graph.AddEdge(graph.AddNode({0, 0, 0}), graph.AddNode({100, 0, 0})));
  RoutePlanner planner(&graph, 0.5f);
  int recalculated = 0;
  float x = 10.0f;
  for (int step = 0; step < 100; ++step) {  // two seconds
    if (planner.Update(0.02f, {x, 0, 0}, {90, 0, 0})) ++recalculated;
    x += 0.2f;
  }
  EXPECT_EQ(recalculated, 4);
  // The first Update searches at once, then steps 25, 50 and 75 do. The route held dates from step
  // 75, where x = 25, so its length is 65 although x has since reached 30.
  EXPECT_NEAR(planner.Current().length, 90.0f - (10.0f + 0.2f * 75.0f), 0.01f);

  planner.Invalidate();
  EXPECT_TRUE(planner.Update(0.02f, {0, 0, 0}, {90, 0, 0}));
}

}  // namespace
}  // namespace engine
