#include "game/city/TrafficSim.h"

#include <gtest/gtest.h>

#include "tests/game/city/CityTestData.h"

namespace game {
namespace {

constexpr glm::vec2 kCarHalf{0.95f, 2.3f};

class TrafficTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    layout = new CityLayout(testing::ShippedCity());
    network = new TrafficNetwork(*layout, kCarHalf);
  }
  static void TearDownTestSuite() {
    delete network;
    delete layout;
  }
  static CityLayout* layout;
  static TrafficNetwork* network;
};
CityLayout* TrafficTest::layout = nullptr;
TrafficNetwork* TrafficTest::network = nullptr;

TEST_F(TrafficTest, EveryLaneLeadsOnAndNoWaitingCarIsInAnotherTurnsWay) {
  for (int lane : network->Lanes()) EXPECT_FALSE(network->Path(lane).next.empty()) << lane;
  EXPECT_EQ(network->WaitingClashes(), 0);
}

TEST_F(TrafficTest, TenMinutesOfTrafficWithoutTwoCarsTouching) {
  TrafficSettings settings;
  TrafficSim sim(*network, settings);
  ASSERT_EQ(sim.Spawn(40, {}), 40);
  const float dt = 0.02f;
  int touching = 0;
  for (int step = 0; step < 30000; ++step) {
    sim.Step(dt, {});
    const auto& cars = sim.Cars();
    for (std::size_t a = 0; a < cars.size(); ++a) {
      for (std::size_t b = a + 1; b < cars.size(); ++b) {
        if (Overlap(sim.Outline(cars[a]), sim.Outline(cars[b]))) {
          ++touching;
          ADD_FAILURE() << "cars " << a << " and " << b << " touch at step " << step;
          if (touching > 5) return;
        }
      }
    }
  }
  // And they really drove: nobody stuck, the average near city speed.
  double total = 0.0;
  for (const TrafficCar& car : sim.Cars()) {
    EXPECT_GT(car.travelled, 1000.0);
    total += car.travelled;
  }
  const double averageKmh = total / sim.Cars().size() / 600.0 * 3.6;
  EXPECT_GT(averageKmh, 20.0);
  EXPECT_LT(averageKmh, 50.0);
}

bool TouchesAny(const TrafficSim& sim, const Footprint& obstacle) {
  for (const TrafficCar& car : sim.Cars()) {
    if (Overlap(sim.Outline(car), obstacle)) return true;
  }
  return false;
}

TEST_F(TrafficTest, StopsBehindTheTaxiInItsLaneAndGoesOnWhenItLeaves) {
  TrafficSim sim(*network, {});
  ASSERT_EQ(sim.Spawn(1, {}), 1);
  const TrafficCar& car = sim.Cars()[0];
  // Wait until the car is well before the end of a lane, then put the taxi 40 m ahead of it.
  for (int i = 0; i < 30000; ++i) {
    const TrafficPath& path = network->Path(car.path);
    if (path.kind == TrafficPath::Kind::Lane && car.s < path.length - 70.0f && car.speed > 5.0f) break;
    sim.Step(0.02f, {});
  }
  const TrafficPath& lane = network->Path(car.path);
  ASSERT_LT(car.s, lane.length - 70.0f);
  const Footprint taxi = network->CarAt(car.path, car.s + 40.0f);
  const std::vector<Footprint> obstacles{taxi};
  for (int i = 0; i < 1000; ++i) {
    sim.Step(0.02f, obstacles);
    ASSERT_FALSE(TouchesAny(sim, taxi)) << i;
  }
  EXPECT_EQ(car.speed, 0.0f);
  EXPECT_LT(glm::distance(car.position, taxi.center), 12.0f);

  for (int i = 0; i < 250; ++i) sim.Step(0.02f, {});
  EXPECT_GT(car.speed, 5.0f);
}

TEST_F(TrafficTest, TaxiParkedInAJunctionHoldsTrafficWithoutAnyContact) {
  TrafficSim sim(*network, {});
  ASSERT_EQ(sim.Spawn(40, {}), 40);
  // The busiest kind of place: the junction of the two avenues.
  const glm::vec3 centre = layout->IntersectionPosition(layout->Data().FindIntersection("D4"));
  const Footprint taxi = Footprint::At({centre.x + 2.0f, centre.z - 3.0f}, 0.7f, kCarHalf);
  const std::vector<Footprint> obstacles{taxi};
  for (int i = 0; i < 6000; ++i) {
    sim.Step(0.02f, obstacles);
    ASSERT_FALSE(TouchesAny(sim, taxi)) << i;
    const auto& cars = sim.Cars();
    for (std::size_t a = 0; a < cars.size(); ++a) {
      for (std::size_t b = a + 1; b < cars.size(); ++b) ASSERT_FALSE(Overlap(sim.Outline(cars[a]), sim.Outline(cars[b])));
    }
  }
  std::vector<double> before;
  for (const TrafficCar& car : sim.Cars()) before.push_back(car.travelled);
  for (int i = 0; i < 6000; ++i) sim.Step(0.02f, {});
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_GT(sim.Cars()[i].travelled, before[i] + 300.0) << i;
}

TEST_F(TrafficTest, NeverSpawnsOverOrRightBesideAnObstacle) {
  std::vector<Footprint> obstacles;
  for (std::size_t i = 0; i < network->Lanes().size(); i += 3) {
    const int lane = network->Lanes()[i];
    obstacles.push_back(network->CarAt(lane, network->Path(lane).length * 0.5f));
  }
  TrafficSettings settings;
  TrafficSim sim(*network, settings);
  EXPECT_EQ(sim.Spawn(40, obstacles), 40);
  for (const Footprint& obstacle : obstacles) {
    EXPECT_FALSE(TouchesAny(sim, obstacle.Inflated(settings.spawnClearance - 0.01f)));
  }
}

}  // namespace
}  // namespace game
