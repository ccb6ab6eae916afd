#include "game/city/CityLayout.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/nav/Route.h"
#include "game/city/CityNavigation.h"
#include "game/city/TrafficNetwork.h"
#include "tests/game/city/CityTestData.h"

namespace game {
namespace {

class CityLayoutTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { layout = new CityLayout(testing::ShippedCity()); }
  static void TearDownTestSuite() { delete layout; }
  static CityLayout* layout;
};
CityLayout* CityLayoutTest::layout = nullptr;

TEST(CitySlabTest, DistanceFollowsTheRoundedCorners) {
  const CitySlab slab{{0.0f, 0.0f}, {100.0f, 50.0f}, 10.0f, 0.15f, glm::vec3(0.5f)};
  EXPECT_NEAR(slab.Distance({50.0f, 25.0f}), -25.0f, 1e-4f);
  EXPECT_NEAR(slab.Distance({50.0f, -2.0f}), 2.0f, 1e-4f);
  // The corner is cut away: the rectangle's corner point lies outside the rounded edge.
  EXPECT_NEAR(slab.Distance({0.0f, 0.0f}), 10.0f * std::sqrt(2.0f) - 10.0f, 1e-3f);
  for (const glm::vec2& p : slab.Outline()) EXPECT_NEAR(slab.Distance(p), 0.0f, 1e-3f);
}

bool InsideBox(const CityBox& box, glm::vec2 p, float margin) {
  return std::abs(p.x - box.center.x) < box.halfExtents.x - margin &&
         std::abs(p.y - box.center.z) < box.halfExtents.z - margin;
}

TEST_F(CityLayoutTest, AboutAKilometreAcrossWithVariedBuildingsAndParks) {
  const glm::vec2 size = layout->BoundsMax() - layout->BoundsMin();
  EXPECT_GT(size.x, 900.0f);
  EXPECT_LT(size.x, 1400.0f);
  std::set<int> heights;
  std::set<float> reds;
  int parks = 0;
  for (const CityBox& box : layout->Boxes()) {
    if (box.kind == CityBox::Kind::Building) {
      heights.insert(static_cast<int>(box.halfExtents.y * 2.0f));
      reds.insert(box.color.r);
    }
    parks += box.kind == CityBox::Kind::Park;
  }
  EXPECT_GT(heights.size(), 15u);
  EXPECT_GT(reds.size(), 5u);
  EXPECT_GE(parks, 3);
}

TEST_F(CityLayoutTest, LanesAndPlacesStayOffBlocksAndBuildings) {
  const TrafficNetwork network(*layout, {0.95f, 2.3f});
  std::vector<glm::vec2> probes;
  for (const TrafficPath& path : network.Paths()) {
    for (float s = 0.0f; s <= path.length; s += 2.0f) probes.push_back(path.PointAt(s));
  }
  for (const CityPlace& place : layout->Data().places) {
    const CityPose pose = layout->PlacePose(place);
    probes.push_back({pose.position.x, pose.position.z});
  }
  // Every lane point is a car's half width clear of the kerbs, rounded corners included.
  for (const glm::vec2& p : probes) ASSERT_FALSE(layout->OnBlock(p, 0.95f)) << p.x << "," << p.y;
  for (const CityBox& box : layout->Boxes()) {
    if (!box.solid) continue;
    for (const glm::vec2& p : probes) {
      ASSERT_FALSE(InsideBox(box, p, -0.9f)) << p.x << "," << p.y << " in box at " << box.center.x << ","
                                             << box.center.z << " kind " << static_cast<int>(box.kind);
    }
  }
}

TEST_F(CityLayoutTest, CollisionMeshesCoverTheSolidBoxes) {
  std::size_t solid = 0;
  for (const CityBox& box : layout->Boxes()) solid += box.solid;
  const std::size_t triangles = (layout->GroundMesh().indices.size() + layout->BuildingMesh().indices.size()) / 3;
  EXPECT_EQ(triangles, solid * 12 + 2);
  // Each block: a top and a kerb all round its outline.
  std::size_t blockTriangles = 0;
  for (const CitySlab& slab : layout->Slabs()) {
    const std::size_t corners = slab.Outline().size();
    blockTriangles += (corners - 2) + 2 * corners;
  }
  EXPECT_EQ(layout->BlockMesh().indices.size() / 3, blockTriangles);
}

TEST_F(CityLayoutTest, ARouteLinksAnyTwoPointsOnTheRoads) {
  const engine::WaypointGraph graph = BuildRoadGraph(*layout);
  std::vector<glm::vec3> points;
  for (const RoadSpan& span : layout->Spans()) {
    for (float t : {0.1f, 0.5f, 0.9f}) {
      const glm::vec2 p = glm::mix(span.start, span.end, t) + span.right * 1.75f;
      points.push_back({p.x, 0.0f, p.y});
    }
  }
  for (std::size_t a = 0; a < points.size(); ++a) {
    for (std::size_t b = 0; b < points.size(); b += 7) {
      const engine::Route route = engine::FindRoute(graph, points[a], points[b]);
      ASSERT_TRUE(route.found) << a << " -> " << b;
      EXPECT_EQ(route.points.front(), points[a]);
      EXPECT_EQ(route.points.back(), points[b]);
      EXPECT_GE(route.length, glm::distance(points[a], points[b]) - 0.01f);
      EXPECT_LT(route.length, 3.0f * glm::distance(points[a], points[b]) + 400.0f) << a << " -> " << b;
    }
  }
}

TEST_F(CityLayoutTest, PlacesByNameAndUnknownNames) {
  const engine::Result<CityPose> pose = layout->PlacePose(layout->Data().places.front().name);
  ASSERT_TRUE(pose) << pose.Error();
  EXPECT_EQ(pose->position.y, 0.0f);
  const engine::Result<CityPose> nowhere = layout->PlacePose("Nowhere");
  EXPECT_FALSE(nowhere);
  EXPECT_NE(nowhere.Error().find("\"Nowhere\""), std::string::npos) << nowhere.Error();
}

}  // namespace
}  // namespace game
