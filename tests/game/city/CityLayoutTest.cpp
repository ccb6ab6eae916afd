/*
 * Checks the streets, blocks, buildings and street furniture that CityLayout derives from the
 * shipped city data. Most tests state geometric rules, such as staying on the sidewalk or clear of
 * buildings, and sample points along lanes, walkways and outlines to check them, so the content
 * may change as long as the rules hold. The fixture builds one layout for the whole suite, which
 * its tests share and only query. The traffic network and the road graph are built from that same
 * layout where a test needs them. The slab test stands apart and uses a shape of its own.
 */
#include "game/city/CityLayout.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/nav/Route.h"
#include "game/city/CityNavigation.h"
#include "game/city/Footprint.h"
#include "game/city/TrafficNetwork.h"
#include "tests/game/city/CityTestData.h"

namespace game {
namespace {

// Builds the layout once before the first test of the suite and deletes it after the last. A test
// that altered it would affect those that run after it.
class CityLayoutTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { layout = new CityLayout(testing::ShippedCity()); }
  static void TearDownTestSuite() { delete layout; }
  static CityLayout* layout;
};
CityLayout* CityLayoutTest::layout = nullptr;

TEST(CitySlabTest, DistanceFollowsTheRoundedCorners) {
  // A slab of 100 by 50 m with corners of 10 m radius. Distance is negative inside: the middle is
  // 25 m from the nearest long edge, so -25. The arc at the origin is centred on (10, 10), which
  // is 14.14 m away, so the origin lies 14.14 - 10 = 4.14 m outside.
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
      // Heights are cut to whole metres, so buildings that differ by centimetres count as one
      // height.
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
    // A point every 2 m along each path, starting at its beginning.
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
      // The negative margin grows each solid box by 0.9 m, so a probe must keep at least that far
      // from its walls.
      ASSERT_FALSE(InsideBox(box, p, -0.9f)) << p.x << "," << p.y << " in box at " << box.center.x << ","
                                             << box.center.z << " kind " << static_cast<int>(box.kind);
    }
  }
}

TEST_F(CityLayoutTest, CollisionMeshesCoverTheSolidBoxes) {
  std::size_t solid = 0;
  for (const CityBox& box : layout->Boxes()) solid += box.solid;
  // Three indices make a triangle.
  const std::size_t triangles = (layout->GroundMesh().indices.size() + layout->BuildingMesh().indices.size()) / 3;
  // A box has six faces of two triangles each, hence 12, and the remaining 2 are the ground. Boxes
  // that aren't solid must add nothing.
  EXPECT_EQ(triangles, solid * 12 + 2);
  // Each block: a top and a kerb all round its outline.
  std::size_t blockTriangles = 0;
  for (const CitySlab& slab : layout->Slabs()) {
    const std::size_t corners = slab.Outline().size();
    // A top with n corners splits into n - 2 triangles, and each of its n edges carries a kerb
    // face of two. A plain rectangle would give 2 + 8 = 10.
    blockTriangles += (corners - 2) + 2 * corners;
  }
  EXPECT_EQ(layout->BlockMesh().indices.size() / 3, blockTriangles);
}

TEST_F(CityLayoutTest, ARouteLinksAnyTwoPointsOnTheRoads) {
  const engine::WaypointGraph graph = BuildRoadGraph(*layout);
  std::vector<glm::vec3> points;
  for (const RoadSpan& span : layout->Spans()) {
    for (float t : {0.1f, 0.5f, 0.9f}) {
      // Moved 1.75 m to the right of the road's middle line, so that the points lie in a lane and
      // not between the two directions.
      const glm::vec2 p = glm::mix(span.start, span.end, t) + span.right * 1.75f;
      points.push_back({p.x, 0.0f, p.y});
    }
  }
  for (std::size_t a = 0; a < points.size(); ++a) {
    // Every point is a start, but only every seventh a goal, which keeps the number of searches
    // down. A start can also be its own goal.
    for (std::size_t b = 0; b < points.size(); b += 7) {
      const engine::Route route = engine::FindRoute(graph, points[a], points[b]);
      ASSERT_TRUE(route.found) << a << " -> " << b;
      EXPECT_EQ(route.points.front(), points[a]);
      EXPECT_EQ(route.points.back(), points[b]);
      // No route can be shorter than the straight line; the centimetre allows for rounding.
      EXPECT_GE(route.length, glm::distance(points[a], points[b]) - 0.01f);
      // The fixed 400 m lets close points need a long way round: two points 10 m apart may be up
      // to 430 m apart by road.
      EXPECT_LT(route.length, 3.0f * glm::distance(points[a], points[b]) + 400.0f) << a << " -> " << b;
    }
  }
}

// Furniture, bays and walkways share the sidewalks: each stays on them, off the lanes, out of
// the buildings and of each other's way, and away from the kerbside places.
TEST_F(CityLayoutTest, StreetFurnitureBaysAndWalkwaysKeepToTheSidewalks) {
  // The margin has the opposite sense to that of InsideBox(): here a positive one grows the
  // building, hence the change of sign.
  auto inBuilding = [](glm::vec2 p, float margin) {
    for (const CityBox& box : layout->Boxes()) {
      if (box.kind == CityBox::Kind::Building && InsideBox(box, p, -margin)) return true;
    }
    return false;
  };
  auto nearPlace = [](glm::vec2 p) {
    for (const CityPlace& place : layout->Data().places) {
      const CityPose pose = layout->PlacePose(place);
      if (glm::distance(p, glm::vec2(pose.position.x, pose.position.z)) < CityLayout::kPlaceClearance) return true;
    }
    return false;
  };
  auto inBay = [](glm::vec2 p, float margin) {
    for (const CityParkingBay& bay : layout->ParkingBays()) {
      // The point becomes a square reaching margin to each side, tested against the bay turned to
      // its heading.
      if (Overlap(Footprint::At(bay.center, bay.heading, bay.halfSize), Footprint{p, {0, 1}, glm::vec2(margin)})) {
        return true;
      }
    }
    return false;
  };

  std::map<CityProp::Kind, int> kinds;
  for (const CityProp& prop : layout->Props()) {
    const glm::vec2 p(prop.position.x, prop.position.z);
    ++kinds[prop.kind];
    // A negative margin asks for the point to be at least 0.3 m inside the kerb, where the lane
    // test uses a positive one to keep points away from it.
    EXPECT_TRUE(layout->OnBlock(p, -0.3f)) << "off the sidewalk at " << p.x << "," << p.y;
    EXPECT_FALSE(inBuilding(p, 0.5f)) << p.x << "," << p.y;
    EXPECT_FALSE(nearPlace(p)) << p.x << "," << p.y;
    EXPECT_FALSE(inBay(p, 0.3f)) << p.x << "," << p.y;
    EXPECT_FLOAT_EQ(prop.position.y, layout->Data().kerbHeight);
  }
  EXPECT_GT(kinds[CityProp::Kind::Lamp], 300);  // every kerb has its lamps
  EXPECT_GT(kinds[CityProp::Kind::Tree], 100);
  EXPECT_GT(kinds[CityProp::Kind::Bench], 20);
  EXPECT_GT(kinds[CityProp::Kind::Bin], 40);

  int occupied = 0;
  for (std::size_t i = 0; i < layout->ParkingBays().size(); ++i) {
    const CityParkingBay& bay = layout->ParkingBays()[i];
    occupied += bay.occupied;
    const Footprint outline = Footprint::At(bay.center, bay.heading, bay.halfSize);
    // The forward direction turned by a quarter, giving the bay's width axis on the ground plane.
    const glm::vec2 side(outline.forward.y, -outline.forward.x);
    for (float across : {-1.0f, 1.0f}) {
      for (float along : {-1.0f, 1.0f}) {
        // The corners are drawn in by 5 cm, so a bay whose edge runs exactly along the kerb isn't
        // failed by rounding.
        const glm::vec2 corner = bay.center + side * (across * (bay.halfSize.x - 0.05f)) +
                                 outline.forward * (along * (bay.halfSize.y - 0.05f));
        EXPECT_TRUE(layout->OnBlock(corner)) << "bay " << i << " leaves the sidewalk";
        EXPECT_FALSE(inBuilding(corner, 0.3f)) << "bay " << i;
      }
    }
    EXPECT_FALSE(nearPlace(bay.center)) << "bay " << i;
    // Starting after i checks each pair once and never a bay against itself.
    for (std::size_t j = i + 1; j < layout->ParkingBays().size(); ++j) {
      const CityParkingBay& other = layout->ParkingBays()[j];
      // One of the two is shrunk by 5 cm on each side, so neighbouring bays may touch without
      // counting as overlapping.
      EXPECT_FALSE(Overlap(outline.Inflated(-0.05f), Footprint::At(other.center, other.heading, other.halfSize)))
          << "bays " << i << " and " << j;
    }
  }
  // Exact, so the layout must find a bay for every parked car the data asks for.
  EXPECT_EQ(occupied, layout->Data().parkedCars);

  ASSERT_GE(layout->Walkways().size(), layout->Data().blocks.size());
  for (const CityWalkway& walkway : layout->Walkways()) {
    for (float s = 0.0f; s < walkway.length; s += 1.0f) {
      const glm::vec2 p = walkway.PointAt(s);
      // Checked each metre, with half a metre to spare from the kerb.
      ASSERT_TRUE(layout->OnBlock(p, -0.5f)) << "walkway leaves the sidewalk at " << p.x << "," << p.y;
      ASSERT_FALSE(inBuilding(p, 0.3f)) << "walkway through a building at " << p.x << "," << p.y;
      ASSERT_FALSE(inBay(p, 0.3f)) << "walkway through a bay at " << p.x << "," << p.y;
    }
  }
}

TEST_F(CityLayoutTest, ZebraCrossingsLieInsideTheJunctionsAcrossEveryRoadEnd) {
  std::map<int, int> stripesPerRoad;
  for (const CityPatch& patch : layout->Patches()) {
    if (patch.kind != CityPatch::Kind::Crossing) continue;
    // Beyond the lanes' ends (where cars wait), on the asphalt of the junction.
    int road = -1;
    for (const RoadSpan& span : layout->Spans()) {
      // The stripe's offset is split into a part along the road and a part across it. It belongs
      // to the road if it lies within the road's width and less than 5 m beyond either end: on a
      // span of 100 m, -2 and 104 fit, but 50 and 106 don't.
      const glm::vec2 d = patch.center - span.start;
      const float along = glm::dot(d, span.direction);
      const float length = glm::distance(span.start, span.end);
      if (std::abs(glm::dot(d, span.right)) <= span.halfWidth && (along < 0.0f || along > length) &&
          (along > -5.0f && along < length + 5.0f)) {
        road = span.road;
      }
    }
    ASSERT_GE(road, 0) << "a stripe at " << patch.center.x << "," << patch.center.y << " crosses no road end";
    EXPECT_FALSE(layout->OnBlock(patch.center, 0.1f));
    ++stripesPerRoad[road];
  }
  for (const RoadSpan& span : layout->Spans()) {
    // Half the width divided by 0.5 is the full width in whole metres. A half width of 3.5 m gives
    // 7 stripes at each end and 14 for the road.
    const int perEnd = static_cast<int>(std::floor(span.halfWidth / 0.5f));  // a stripe and a gap a metre
    EXPECT_EQ(stripesPerRoad[span.road], 2 * perEnd) << "road " << span.road;
  }
}

TEST_F(CityLayoutTest, JunctionsOfThreeOrMoreRoadsHaveALightForEveryArrivingDirection) {
  std::map<int, std::vector<const CitySignal*>> byJunction;
  for (const CitySignal& signal : layout->Signals()) byJunction[signal.intersection].push_back(&signal);
  int junctions = 0;
  for (std::size_t node = 0; node < layout->Data().intersections.size(); ++node) {
    int roads = 0;
    for (const CityRoad& road : layout->Data().roads)
      roads += road.from == static_cast<int>(node) || road.to == static_cast<int>(node);
    // Looking up a junction without signals adds an empty list, so it counts as 0 below.
    const auto& signals = byJunction[static_cast<int>(node)];
    // One light for each road that meets here, or none at all where fewer than three do.
    EXPECT_EQ(static_cast<int>(signals.size()), roads >= 3 ? roads : 0) << "junction " << node;
    if (roads < 3) continue;
    ++junctions;
    std::set<int> groups;
    for (const CitySignal* signal : signals) {
      groups.insert(signal->group);
      EXPECT_TRUE(layout->OnBlock(signal->pole, -0.2f)) << "the pole stands on the sidewalk";
      // Opposite directions share a group; crossing ones do not.
      for (const CitySignal* other : signals) {
        // The facing angle becomes a unit vector, with 0 pointing along z.
        const glm::vec2 a(std::sin(signal->facing), std::cos(signal->facing));
        const glm::vec2 b(std::sin(other->facing), std::cos(other->facing));
        // The absolute value treats opposite directions as one line, and 0.7 puts the limit near
        // 45 degrees. Facings of 0 and 180 degrees give 1 and must share a group; 0 and 90 give 0
        // and must not.
        EXPECT_EQ(signal->group == other->group, std::abs(glm::dot(a, b)) > 0.7f);
      }
    }
    EXPECT_EQ(groups.size(), 2u);
  }
  EXPECT_GT(junctions, 20);
}

TEST_F(CityLayoutTest, PlacesByNameAndUnknownNames) {
  // Looking up by name can fail and so returns a result to check, unlike the lookup by place used
  // above.
  const engine::Result<CityPose> pose = layout->PlacePose(layout->Data().places.front().name);
  ASSERT_TRUE(pose) << pose.Error();
  EXPECT_EQ(pose->position.y, 0.0f);
  const engine::Result<CityPose> nowhere = layout->PlacePose("Nowhere");
  EXPECT_FALSE(nowhere);
  // The error must quote the name that was asked for.
  EXPECT_NE(nowhere.Error().find("\"Nowhere\""), std::string::npos) << nowhere.Error();
}

}  // namespace
}  // namespace game
