/*
 * Steps the traffic simulation directly, without a world or scene objects, on the lane network
 * built from the shipped city. Each test makes its own simulation, spawns cars, advances it in
 * steps of 0.02 s with a list of obstacle footprints, and judges the result from outlines, speeds
 * and distances travelled. Layout and network are built once and shared by the suite. Signals are
 * handed over as an optional pointer, and the tests that leave them out run without lights.
 */
#include "game/city/TrafficSim.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "tests/game/city/CityTestData.h"

namespace game {
namespace {

// Half width and half length, so a car covers 1.9 by 4.6 m. The network is built for this size,
// and the taxi parked in the junction uses it too.
constexpr glm::vec2 kCarHalf{0.95f, 2.3f};

class TrafficTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    layout = new CityLayout(testing::ShippedCity());
    network = new TrafficNetwork(*layout, kCarHalf);
  }
  static void TearDownTestSuite() {
    // The network was built from the layout, so it goes first.
    delete network;
    delete layout;
  }
  static CityLayout* layout;
  static TrafficNetwork* network;
};
CityLayout* TrafficTest::layout = nullptr;
TrafficNetwork* TrafficTest::network = nullptr;

TEST_F(TrafficTest, EveryLaneLeadsOnAndNoWaitingCarIsInAnotherTurnsWay) {
  // A lane without a successor would leave an arriving car nowhere to go.
  for (int lane : network->Lanes()) EXPECT_FALSE(network->Path(lane).next.empty()) << lane;
  EXPECT_EQ(network->WaitingClashes(), 0);
}

TEST_F(TrafficTest, TenMinutesOfTrafficWithoutTwoCarsTouching) {
  TrafficSettings settings;
  TrafficSim sim(*network, settings);
  // Spawn returns how many cars found room, so this also proves that the later checks cover all
  // 40.
  ASSERT_EQ(sim.Spawn(40, {}), 40);
  const float dt = 0.02f;
  int touching = 0;
  // 30000 steps of 0.02 s make 600 s, and every pair is compared after every step, so even a brief
  // touch is caught.
  for (int step = 0; step < 30000; ++step) {
    sim.Step(dt, {});
    const auto& cars = sim.Cars();
    for (std::size_t a = 0; a < cars.size(); ++a) {
      for (std::size_t b = a + 1; b < cars.size(); ++b) {
        if (Overlap(sim.Outline(cars[a]), sim.Outline(cars[b]))) {
          ++touching;
          ADD_FAILURE() << "cars " << a << " and " << b << " touch at step " << step;
          // A recorded failure does not end the test. The sixth contact does, which keeps one
          // pile-up from flooding the output.
          if (touching > 5) return;
        }
      }
    }
  }
  // And they really drove: nobody stuck, the average near city speed.
  double total = 0.0;
  for (const TrafficCar& car : sim.Cars()) {
    // 1000 m in 600 s is only 6 km/h: a floor that a car stuck for good would miss.
    EXPECT_GT(car.travelled, 1000.0);
    total += car.travelled;
  }
  // Metres per car over 600 s, turned into km/h. The lower bound of 20 km/h equals about 3333 m
  // per car.
  const double averageKmh = total / sim.Cars().size() / 600.0 * 3.6;
  EXPECT_GT(averageKmh, 20.0);
  EXPECT_LT(averageKmh, 50.0);
}

// The two directions of a junction take turns: never green or amber together, each green for
// its time once a cycle, both red for a moment at each change; lanes without lights always go.
TEST_F(TrafficTest, TheDirectionsOfAJunctionTakeTurnsAtGreen) {
  const TrafficSignals signals(*layout);
  const TrafficLightTimes times = layout->Data().lights;
  ASSERT_FALSE(signals.Signals().empty());
  std::map<int, std::vector<std::size_t>> byJunction;
  // Keeps indices rather than signals, because Light takes the index.
  for (std::size_t i = 0; i < signals.Signals().size(); ++i) byJunction[signals.Signals()[i].intersection].push_back(i);
  std::set<int> greenAtStart;
  for (const auto& [junction, members] : byJunction) {
    double green[2] = {0.0, 0.0}, allRed = 0.0;
    const double step = 0.05;
    for (double t = 0.0; t < times.Cycle(); t += step) {
      bool going[2] = {false, false};
      std::map<int, SignalLight> ofGroup;
      for (std::size_t i : members) {
        const CitySignal& signal = signals.Signals()[i];
        const SignalLight light = signals.Light(i, t);
        // Amber counts as going, so the check below also forbids amber on one side with green on
        // the other.
        going[signal.group] = going[signal.group] || light != SignalLight::Red;
        // Every light of a group shows the same.
        EXPECT_EQ(ofGroup.try_emplace(signal.group, light).first->second, light);
        // The lookup by road and direction, which lanes use, must agree with the lookup by index.
        EXPECT_EQ(signals.LightFor(signal.road, signal.forward, t), light);
        // Time left until red is above zero exactly while the light is not red.
        EXPECT_EQ(signals.UntilRed(signal.road, signal.forward, t) > 0.0, light != SignalLight::Red);
        // Each green light adds its share of the step by the number of lights at the whole
        // junction, and the check after the loop scales that to the group. With four lights, two
        // per group, ten seconds of green add up to 5 here, and 5 * 4 / 2 gives 10 again.
        if (signal.group == 0 && light == SignalLight::Green) green[0] += step / static_cast<double>(members.size());
        if (signal.group == 1 && light == SignalLight::Green) green[1] += step / static_cast<double>(members.size());
      }
      EXPECT_FALSE(going[0] && going[1]) << "junction " << junction << " at " << t << " s";
      allRed += !going[0] && !going[1] ? step : 0.0;
      // The loop starts at exactly 0.0, so this comparison holds once per junction. The first
      // member stands for the junction's phase.
      if (t == 0.0 && signals.Light(members.front(), 0.0) == SignalLight::Green) greenAtStart.insert(junction);
    }
    // Green for its time per cycle, shared by the group's lights.
    for (int group : {0, 1}) {
      int lights = 0;
      for (std::size_t i : members) lights += signals.Signals()[i].group == group;
      // Sampling every 0.05 s can miss the true duration by a step or so; 0.2 leaves room for
      // four.
      EXPECT_NEAR(green[group] * static_cast<double>(members.size()) / lights, times.green, 0.2) << junction;
    }
    // The green changes sides twice in a cycle, so the pause with both red occurs twice.
    EXPECT_NEAR(allRed, 2.0 * times.allRed, 0.2) << junction;
  }
  // Neighbouring junctions are not all in step.
  EXPECT_GT(greenAtStart.size(), 2u);
  EXPECT_LT(greenAtStart.size(), byJunction.size());
  // Lanes arriving where only two roads meet (the city's corners) have no lights: always green.
  int unlit = 0;
  for (int lane : network->Lanes()) {
    const TrafficPath& path = network->Path(lane);
    if (!byJunction.count(path.intersection)) {
      ++unlit;
      EXPECT_FALSE(signals.Controls(path.road, path.forward));
      EXPECT_EQ(signals.LightFor(path.road, path.forward, 12.3), SignalLight::Green);
    }
  }
  EXPECT_GT(unlit, 0);
}

// With the lights, traffic still flows without contact, and no car drives into a junction
// once its light has been red for longer than the moment both directions wait.
TEST_F(TrafficTest, TrafficStopsAtRedLightsAndStillFlows) {
  const TrafficSignals signals(*layout);
  const double allRed = layout->Data().lights.allRed;
  TrafficSettings settings;
  TrafficSim sim(*network, settings, &signals);
  ASSERT_EQ(sim.Spawn(50, {}), 50);
  // Remembers the path each car was on after the previous step, so that a change of path shows the
  // moment it leaves a lane.
  std::vector<int> path(sim.Cars().size());
  for (std::size_t i = 0; i < path.size(); ++i) path[i] = sim.Cars()[i].path;
  int throughRed = 0, touching = 0, stoppedAtLights = 0;
  const float dt = 0.02f;
  for (int step = 0; step < 18000; ++step) {
    sim.Step(dt, {});
    const auto& cars = sim.Cars();
    for (std::size_t i = 0; i < cars.size(); ++i) {
      if (cars[i].path != path[i]) {
        const TrafficPath& left = network->Path(path[i]);
        // Red both now and allRed seconds ago means the car had no excuse. With allRed at 2 s and
        // red from second 100, a car leaving its lane at 101 passes, since the light was not yet
        // red at 99; one leaving at 103 is counted.
        if (left.kind == TrafficPath::Kind::Lane && signals.Controls(left.road, left.forward) &&
            signals.LightFor(left.road, left.forward, sim.Time() - allRed) == SignalLight::Red &&
            signals.LightFor(left.road, left.forward, sim.Time()) == SignalLight::Red) {
          ++throughRed;
          ADD_FAILURE() << "car " << i << " entered a junction on red at " << sim.Time() << " s";
        }
        path[i] = cars[i].path;
      }
      const TrafficPath& on = network->Path(cars[i].path);
      // Sampled once a second, and a car that stands for ten seconds counts about ten times, so
      // the total is waiting time rather than cars.
      if (step % 50 == 0 && cars[i].speed < 0.1f && on.kind == TrafficPath::Kind::Lane &&
          signals.LightFor(on.road, on.forward, sim.Time()) == SignalLight::Red) {
        ++stoppedAtLights;
      }
      for (std::size_t j = i + 1; j < cars.size() && touching <= 5; ++j) {
        if (Overlap(sim.Outline(cars[i]), sim.Outline(cars[j]))) {
          ++touching;
          ADD_FAILURE() << "cars " << i << " and " << j << " touch at step " << step;
        }
      }
    }
    // Leaves only after the step's loop, so several failures of one step may still be reported.
    if (throughRed > 5 || touching > 5) return;
  }
  EXPECT_GT(stoppedAtLights, 100);  // cars do wait at red lights
  double total = 0.0;
  for (const TrafficCar& car : sim.Cars()) {
    // The run lasts 360 s, so 400 m is about 4 km/h, low enough to allow for waiting at lights.
    EXPECT_GT(car.travelled, 400.0);
    total += car.travelled;
  }
  EXPECT_GT(total / sim.Cars().size() / 360.0 * 3.6, 15.0);  // km/h on average, waits included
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
  // The reference stays usable through the whole test because no further car is spawned into the
  // list.
  const TrafficCar& car = sim.Cars()[0];
  // Wait until the car is well before the end of a lane, then put the taxi 40 m ahead of it.
  for (int i = 0; i < 30000; ++i) {
    const TrafficPath& path = network->Path(car.path);
    if (path.kind == TrafficPath::Kind::Lane && car.s < path.length - 70.0f && car.speed > 5.0f) break;
    sim.Step(0.02f, {});
  }
  const TrafficPath& lane = network->Path(car.path);
  // The search may also run out without a hit, so its condition on the remaining lane is asserted
  // again.
  ASSERT_LT(car.s, lane.length - 70.0f);
  const Footprint taxi = network->CarAt(car.path, car.s + 40.0f);
  const std::vector<Footprint> obstacles{taxi};
  for (int i = 0; i < 1000; ++i) {
    sim.Step(0.02f, obstacles);
    ASSERT_FALSE(TouchesAny(sim, taxi)) << i;
  }
  // After 20 s the car must stand completely still, not creep towards the taxi.
  EXPECT_EQ(car.speed, 0.0f);
  // Measured between centres. Two cars of 4.6 m in line touch at 4.6, so less than 7.4 m may stay
  // open between them.
  EXPECT_LT(glm::distance(car.position, taxi.center), 12.0f);

  // The empty obstacle list takes the taxi away; the car has 5 s to get going again.
  for (int i = 0; i < 250; ++i) sim.Step(0.02f, {});
  EXPECT_GT(car.speed, 5.0f);
}

TEST_F(TrafficTest, TaxiParkedInAJunctionHoldsTrafficWithoutAnyContact) {
  TrafficSim sim(*network, {});
  ASSERT_EQ(sim.Spawn(40, {}), 40);
  // The busiest kind of place: the junction of the two avenues.
  const glm::vec3 centre = layout->IntersectionPosition(layout->Data().FindIntersection("D4"));
  // Off centre and turned, so the taxi lies askew across the junction instead of lining up with a
  // lane.
  const Footprint taxi = Footprint::At({centre.x + 2.0f, centre.z - 3.0f}, 0.7f, kCarHalf);
  const std::vector<Footprint> obstacles{taxi};
  for (int i = 0; i < 6000; ++i) {
    sim.Step(0.02f, obstacles);
    ASSERT_FALSE(TouchesAny(sim, taxi)) << i;
    const auto& cars = sim.Cars();
    for (std::size_t a = 0; a < cars.size(); ++a) {
      for (std::size_t b = a + 1; b < cars.size(); ++b)
        ASSERT_FALSE(Overlap(sim.Outline(cars[a]), sim.Outline(cars[b])));
    }
  }
  std::vector<double> before;
  for (const TrafficCar& car : sim.Cars()) before.push_back(car.travelled);
  for (int i = 0; i < 6000; ++i) sim.Step(0.02f, {});
  // Over the next 120 s every car must gain 300 m, an average of 9 km/h, so a jam left behind by
  // the taxi would show.
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_GT(sim.Cars()[i].travelled, before[i] + 300.0) << i;
}

TEST_F(TrafficTest, NeverSpawnsOverOrRightBesideAnObstacle) {
  std::vector<Footprint> obstacles;
  // Blocks every third lane at its middle, which still has to leave room for all 40 cars.
  for (std::size_t i = 0; i < network->Lanes().size(); i += 3) {
    const int lane = network->Lanes()[i];
    obstacles.push_back(network->CarAt(lane, network->Path(lane).length * 0.5f));
  }
  TrafficSettings settings;
  TrafficSim sim(*network, settings);
  EXPECT_EQ(sim.Spawn(40, obstacles), 40);
  for (const Footprint& obstacle : obstacles) {
    // The outline is grown by nearly the full clearance. The 0.01 held back keeps a car placed
    // exactly at the limit from failing through rounding.
    EXPECT_FALSE(TouchesAny(sim, obstacle.Inflated(settings.spawnClearance - 0.01f)));
  }
}

}  // namespace
}  // namespace game
