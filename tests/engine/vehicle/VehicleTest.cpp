/*
 * Tests the Vehicle directly on a PhysicsWorld, with no scene or controller: speed limits,
 * braking, reversing, steering, fuel, freezing and staying upright. Tests build a fresh
 * VehicleTestWorld, usually call Settle to start the engine and calm the springs, and then drive
 * with DriveUntil. That helper feeds one constant input per fixed step until a condition holds or
 * the time is up, and its condition doubles as a place to sample the car while it drives.
 */
#include "engine/vehicle/Vehicle.h"

#include <gtest/gtest.h>

#include "tests/engine/vehicle/VehicleTestWorld.h"

namespace engine {
namespace {

using testing::VehicleTestWorld;

// Height of the car's own up axis in world space: 1 when level, 0 on its side, negative when
// overturned.
float Uprightness(const Vehicle& car) { return (car.Rotation() * glm::vec3(0, 1, 0)).y; }

// Steps with the given input until `seconds` have passed or `until` holds; returns the time.
template <class Until>
float DriveUntil(VehicleTestWorld& w, const DriveInput& input, float seconds, Until until) {
  // The condition is tested before each step, so one that already holds returns 0 without
  // stepping. Running out of time returns at least `seconds`, which is why a result below the
  // limit proves the condition was met.
  float t = 0.0f;
  while (t < seconds && !until()) {
    w.Step(input);
    t += PhysicsWorld::kFixedStep;
  }
  return t;
}

TEST(VehicleTest, FullThrottlePassesFiftyWithinEightSecondsAndStaysUnderOneForty) {
  VehicleTestWorld w;
  w.Settle();
  // The three input values are gas, brake and steering, in that order.
  const float toFifty = DriveUntil(w, {1.0f, 0.0f, 0.0f}, 8.0f, [&] { return w.car->SpeedKmh() > 50.0f; });
  EXPECT_LT(toFifty, 8.0f);
  float fastest = 0.0f;
  // Returning false keeps the car driving for the full minute while the lambda records the highest
  // speed.
  DriveUntil(w, {1.0f, 0.0f, 0.0f}, 60.0f, [&] {
    fastest = std::max(fastest, w.car->SpeedKmh());
    return false;
  });
  EXPECT_LT(fastest, 140.0f);
  EXPECT_GT(fastest, 100.0f);  // and it does get going
}

TEST(VehicleTest, NoDriveWithoutARunningEngine) {
  VehicleTestWorld w;
  // Plain steps replace Settle here, because Settle would start the engine.
  for (int i = 0; i < 30; ++i) w.Step({});
  DriveUntil(w, {1.0f, 0.0f, 0.0f}, 3.0f, [] { return false; });
  EXPECT_LT(w.car->SpeedKmh(), 1.0f);
  EXPECT_EQ(w.car->Throttle(), 0.0f);
}

TEST(VehicleTest, FreezingStopsTheCarDeadAndReleasingLeavesItStandingStill) {
  VehicleTestWorld w;
  w.Settle();
  DriveUntil(w, {1.0f, 0.0f, 0.0f}, 10.0f, [&] { return w.car->SpeedKmh() > 60.0f; });
  ASSERT_GT(w.car->SpeedKmh(), 60.0f);

  w.car->Body().SetKinematic(true);
  w.car->engine.KillEngine();
  w.car->SetSpeedKmh(0.0f);
  w.car->Body().SetVelocity(glm::vec3(0.0f));
  const glm::vec3 frozenAt = w.car->Position();
  // Gas and steering are held on purpose: a kinematic body must ignore both.
  DriveUntil(w, {1.0f, 0.0f, 0.3f}, 2.0f, [] { return false; });
  EXPECT_EQ(w.car->SpeedKmh(), 0.0f);
  EXPECT_LT(glm::distance(w.car->Position(), frozenAt), 1e-3f);

  w.car->Body().SetKinematic(false);
  w.car->SetSpeedKmh(0.0f);
  w.car->Body().SetVelocity(glm::vec3(0.0f));
  DriveUntil(w, {}, 1.0f, [] { return false; });
  EXPECT_LT(w.car->SpeedKmh(), 1.0f);
  // Looser than the frozen check, since the car is simulated again and may shift a little on its
  // springs.
  EXPECT_LT(glm::distance(w.car->Position(), frozenAt), 0.2f);
}

TEST(VehicleTest, SetSpeedScalesTheVelocityAlongItsDirection) {
  VehicleTestWorld w;
  w.Settle();
  DriveUntil(w, {1.0f, 0.0f, 0.0f}, 10.0f, [&] { return w.car->SpeedKmh() > 40.0f; });
  // Needs a moving car, as a zero vector has no direction to normalise.
  const glm::vec3 direction = glm::normalize(w.car->Body().Velocity());
  w.car->SetSpeedKmh(20.0f);
  EXPECT_NEAR(w.car->SpeedKmh(), 20.0f, 1e-3f);
  EXPECT_NEAR(glm::dot(glm::normalize(w.car->Body().Velocity()), direction), 1.0f, 1e-5f);
}

TEST(VehicleTest, BrakeStopsThenReversesAndGasBrakesTheReverse) {
  VehicleTestWorld w;
  w.Settle();
  DriveUntil(w, {1.0f, 0.0f, 0.0f}, 10.0f, [&] { return w.car->SpeedKmh() > 50.0f; });
  const float stopping = DriveUntil(w, {0.0f, 1.0f, 0.0f}, 10.0f, [&] { return w.car->ForwardSpeed() < 0.1f; });
  EXPECT_LT(stopping, 4.0f);
  // The brake stays held after the stop, and that is what puts the car into reverse. ForwardSpeed
  // is signed, so backing up reads as negative.
  DriveUntil(w, {0.0f, 1.0f, 0.0f}, 4.0f, [] { return false; });
  EXPECT_TRUE(w.car->Reversing());
  EXPECT_LT(w.car->ForwardSpeed(), -3.0f);
  EXPECT_LT(w.car->SpeedKmh(), w.car->Model().handling.reverseTopSpeedKmh + 2.0f);

  // The gas first slows the reverse to nearly zero; only the two seconds after that drive the car
  // forwards.
  DriveUntil(w, {1.0f, 0.0f, 0.0f}, 4.0f, [&] { return w.car->ForwardSpeed() > -0.1f; });
  DriveUntil(w, {1.0f, 0.0f, 0.0f}, 2.0f, [] { return false; });
  EXPECT_FALSE(w.car->Reversing());
  EXPECT_GT(w.car->ForwardSpeed(), 3.0f);
}

TEST(VehicleTest, SteeringTurnsTheWayAsked) {
  for (float steer : {-1.0f, 1.0f}) {
    VehicleTestWorld w;
    w.Settle();
    // Multiplying x by the steering sign lets one check serve both sides: x = -5 with steer -1
    // gives 5.
    DriveUntil(w, {0.6f, 0.0f, steer}, 3.0f, [] { return false; });
    // Forward is +z and right is +x: steering right moves the car towards +x.
    EXPECT_GT(w.car->Position().x * steer, 2.0f) << steer;
  }
}

TEST(VehicleTest, ConsumesFuelWhileDrivingAndRunsDryIntoTheHook) {
  VehicleTestWorld w;
  w.car->engine.consumptionPerSecond = 1.0f;
  int emptyCalls = 0;
  w.car->engine.onTankEmpty = [&] { ++emptyCalls; };
  w.Settle();
  // Filled after Settle, so whatever the settling steps burn does not count. One second at 1 unit
  // per second then leaves about 1 of the 2 units.
  w.car->engine.fuelTank = 2.0f;
  DriveUntil(w, {1.0f, 0.0f, 0.0f}, 1.0f, [] { return false; });
  EXPECT_NEAR(w.car->engine.fuelTank, 1.0f, 0.03f);
  DriveUntil(w, {1.0f, 0.0f, 0.0f}, 3.0f, [] { return false; });
  EXPECT_LE(w.car->engine.fuelTank, 0.0f);
  EXPECT_FALSE(w.car->engine.Running());
  EXPECT_EQ(w.car->Throttle(), 0.0f);
  // The tank empties about one second into the three, leaving some 100 steps of 0.02 s, so 50 is a
  // wide margin.
  EXPECT_GT(emptyCalls, 50);  // once per step since the tank ran dry
}

struct HandlingCase {
  const char* name;
  // Speed to pass in a straight line before the steering is applied.
  float startKmh;
  float steer;  // held the whole time
  bool kerb;    // a kerb-high slab across the way
};
// Shown by GoogleTest (and CTest) as the case's name rather than its bytes.
void PrintTo(const HandlingCase& c, std::ostream* os) { *os << c.name; }

class VehicleStabilityTest : public ::testing::TestWithParam<HandlingCase> {};

TEST_P(VehicleStabilityTest, StaysOnItsWheels) {
  const HandlingCase& param = GetParam();
  VehicleTestWorld w;
  if (param.kerb) {
    TriangleMesh slab;
    // Turned by 25 degrees, so the front wheels meet the edge one after the other instead of
    // together.
    slab.AddBox({0.0f, 0.075f, 40.0f}, {200.0f, 0.075f, 10.0f},
                glm::angleAxis(glm::radians(25.0f), glm::vec3(0, 1, 0)));
    RigidBodyDesc desc;
    desc.shape = Shape::MeshOf(slab);
    w.world.AddBody(desc);
  }
  w.Settle();
  DriveUntil(w, {1.0f, 0.0f, 0.0f}, 15.0f, [&] { return w.car->SpeedKmh() > param.startKmh; });
  // Starts at the level value and can only fall. Staying above 0.9 allows a lean of about 25
  // degrees on the way, while 0.99 at the end allows about 8.
  float lowest = 1.0f;
  DriveUntil(w, {0.5f, 0.0f, param.steer}, 10.0f, [&] {
    lowest = std::min(lowest, Uprightness(*w.car));
    return false;
  });
  EXPECT_GT(lowest, 0.9f) << param.name;
  EXPECT_GT(Uprightness(*w.car), 0.99f) << param.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, VehicleStabilityTest,
                         ::testing::Values(HandlingCase{"FullLockAtSeventy", 70.0f, 1.0f, false},
                                           HandlingCase{"HalfLockAtHundred", 100.0f, -0.5f, false},
                                           HandlingCase{"KerbAtFifty", 50.0f, 0.0f, true},
                                           HandlingCase{"KerbWhileTurning", 40.0f, 0.3f, true}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
}  // namespace engine
