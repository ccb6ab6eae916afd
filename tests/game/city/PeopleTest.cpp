#include "game/city/People.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/game/city/CityTestData.h"

namespace game {
namespace {

class PeopleTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { layout = new CityLayout(testing::ShippedCity()); }
  static void TearDownTestSuite() { delete layout; }
  static CityLayout* layout;
};
CityLayout* PeopleTest::layout = nullptr;

bool InBuilding(const CityLayout& layout, glm::vec2 p) {
  for (const CityBox& box : layout.Boxes()) {
    if (box.kind == CityBox::Kind::Building && std::abs(p.x - box.center.x) < box.halfExtents.x &&
        std::abs(p.y - box.center.z) < box.halfExtents.z) {
      return true;
    }
  }
  return false;
}

// A minute of walking: everyone keeps to the sidewalks, out of the buildings and the parking
// bays, walks on, and two runs with one seed walk alike.
TEST_F(PeopleTest, WalkersKeepToTheSidewalksWalkOnAndWalkAlikeInEveryRun) {
  PedestrianSim sim(*layout, 80, 5, 12);
  PedestrianSim again(*layout, 80, 5, 12);
  ASSERT_EQ(sim.People().size(), 80u);
  for (int step = 0; step < 3000; ++step) {
    sim.Step(0.02f, {});
    again.Step(0.02f, {});
    if (step % 25 != 0) continue;
    for (const Pedestrian& person : sim.People()) {
      ASSERT_TRUE(layout->OnBlock(person.position, -0.3f)) << person.position.x << "," << person.position.y;
      ASSERT_FALSE(InBuilding(*layout, person.position)) << person.position.x << "," << person.position.y;
      // Clear of the cars parked in the bays (a little narrower than their bays).
      for (const CityParkingBay& bay : layout->ParkingBays()) {
        const Footprint parked = Footprint::At(bay.center, bay.heading, {bay.halfSize.x - 0.2f, bay.halfSize.y});
        ASSERT_FALSE(Overlap(parked, Footprint{person.position, {0, 1}, {0.22f, 0.22f}}));
      }
    }
  }
  int directions[2] = {0, 0};
  for (std::size_t i = 0; i < sim.People().size(); ++i) {
    const Pedestrian& person = sim.People()[i];
    EXPECT_GT(person.walked, 40.0) << i;
    EXPECT_EQ(person.position, again.People()[i].position) << i;
    ++directions[person.direction > 0 ? 0 : 1];
  }
  EXPECT_GT(directions[0], 20);
  EXPECT_GT(directions[1], 20);
}

// A car pulled up on the sidewalk ahead of a walker, its near side `reach` metres from the
// walkway's line towards the buildings (its far side well out over the kerb). Where it leaves
// room the walker steps aside and goes by slowly; where it does not, the walker stops short and
// waits. When the car has gone, the walker goes on at its own side.
struct CarOnTheWay {
  const char* name;
  float reach;
  bool passes;
};

void PrintTo(const CarOnTheWay& c, std::ostream* os) { *os << c.name; }

class CarOnTheWayTest : public PeopleTest, public ::testing::WithParamInterface<CarOnTheWay> {};

TEST_P(CarOnTheWayTest, TheWalkerGoesRoundOrWaitsNeverIntoIt) {
  PedestrianSim sim(*layout, 1, 9, 1);
  const Pedestrian start = sim.People()[0];
  const CityWalkway& walkway = layout->Walkways()[static_cast<std::size_t>(start.walkway)];
  const float ahead = start.s + 5.0f * static_cast<float>(start.direction);
  const glm::vec2 along = walkway.At(ahead).direction;
  const glm::vec2 inward(-along.y, along.x);
  const Footprint car = Footprint::At(walkway.PointAt(ahead) + inward * (GetParam().reach - 2.2f),
                                      std::atan2(inward.x, inward.y), {0.9f, 2.2f});
  bool stopped = false;
  float furthestSide = start.side;
  for (int step = 0; step < 750; ++step) {
    sim.Step(0.02f, std::span<const Footprint>(&car, 1));
    const Pedestrian& person = sim.People()[0];
    ASSERT_FALSE(Overlap(car, Footprint{person.position, {0, 1}, {0.25f, 0.25f}})) << "walked into the car";
    stopped = stopped || person.speed < 0.05f;
    furthestSide = std::max(furthestSide, person.side);
  }
  EXPECT_GT(furthestSide, start.side + 0.5f) << "stepped towards the buildings, away from the car";
  const Pedestrian& after = sim.People()[0];
  if (GetParam().passes) {
    EXPECT_FALSE(stopped);
    EXPECT_GT(after.walked, 5.0 + 0.9 + 2.0) << "went on past the car";
  } else {
    EXPECT_TRUE(after.avoiding);
    EXPECT_LT(after.speed, 0.05f);
  }
  const double walked = after.walked;
  for (int step = 0; step < 250; ++step) sim.Step(0.02f, {});
  EXPECT_FALSE(sim.People()[0].avoiding);
  EXPECT_GT(sim.People()[0].walked, walked + 3.0);
  EXPECT_NEAR(sim.People()[0].side, start.keepRight, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Cases, CarOnTheWayTest,
                         ::testing::Values(CarOnTheWay{"AcrossTheWholeWay", 0.6f, false},
                                           CarOnTheWay{"OnTheKerbSide", -0.9f, true}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(PeopleTest, LooksDifferInBuildHairAndDress) {
  std::set<int> hair, legs;
  std::set<float> builds, heights;
  for (int k = 0; k < 12; ++k) {
    const engine::shapes::CharacterLook look = PersonLook(k);
    hair.insert(static_cast<int>(look.hair));
    legs.insert(static_cast<int>(look.legs));
    builds.insert(look.build);
    heights.insert(look.height);
  }
  EXPECT_EQ(hair.size(), 4u);
  EXPECT_EQ(legs.size(), 3u);
  EXPECT_GE(builds.size(), 3u);
  EXPECT_GE(heights.size(), 3u);
}

}  // namespace
}  // namespace game
