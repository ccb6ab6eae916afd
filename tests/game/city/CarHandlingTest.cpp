#include <gtest/gtest.h>

#include "game/city/CarModels.h"
#include "tests/engine/vehicle/VehicleTestWorld.h"
#include "tests/game/city/CityTestData.h"

namespace game {
namespace {

// Every shipped model: past 50 km/h within 8 s at full throttle, never 140, and a sharp turn at
// speed does not roll it over.
TEST(CarHandlingTest, EveryModelAcceleratesTopsOutAndCornersSafely) {
  for (const engine::CarModel& model : testing::ShippedCars()) {
    engine::testing::VehicleTestWorld w(model);
    w.Settle();
    float t = 0.0f;
    float fastest = 0.0f;
    float toFifty = -1.0f;
    for (; t < 60.0f; t += engine::PhysicsWorld::kFixedStep) {
      w.Step({1.0f, 0.0f, 0.0f});
      fastest = std::max(fastest, w.car->SpeedKmh());
      if (toFifty < 0.0f && w.car->SpeedKmh() > 50.0f) toFifty = t;
    }
    EXPECT_GE(toFifty, 0.0f) << model.name;
    EXPECT_LT(toFifty, 8.0f) << model.name;
    EXPECT_LT(fastest, 140.0f) << model.name;
    float lowest = 1.0f;
    for (int i = 0; i < 300; ++i) {
      w.Step({0.3f, 0.0f, 1.0f});
      lowest = std::min(lowest, (w.car->Rotation() * glm::vec3(0, 1, 0)).y);
    }
    EXPECT_GT(lowest, 0.9f) << model.name;
  }
}

// Every shipped model: held on the brake from 50 km/h it comes to rest within 2.5 s and stays at
// rest until the brake has been held there for the reverse's wait, then backs away.
TEST(CarHandlingTest, EveryModelBrakesFromFiftyToRestAndWaitsBeforeReversing) {
  constexpr float kStep = engine::PhysicsWorld::kFixedStep;
  for (const engine::CarModel& model : testing::ShippedCars()) {
    engine::testing::VehicleTestWorld w(model);
    w.Settle();
    while (w.car->SpeedKmh() < 50.0f) w.Step({1.0f, 0.0f, 0.0f});
    float stopping = 0.0f;
    for (; stopping < 5.0f && w.car->ForwardSpeed() > 0.1f; stopping += kStep) w.Step({0.0f, 1.0f, 0.0f});
    EXPECT_LE(stopping, 2.5f) << model.name;
    float fastestAtRest = 0.0f;
    // The wait counts from walking pace, a little before the car is quite at rest.
    for (float held = 0.0f; held < engine::Vehicle::kReverseWait - 0.25f; held += kStep) {
      w.Step({0.0f, 1.0f, 0.0f});
      fastestAtRest = std::max(fastestAtRest, w.car->SpeedKmh());
    }
    EXPECT_LT(fastestAtRest, 1.0f) << model.name;
    EXPECT_FALSE(w.car->Reversing()) << model.name;
    for (int i = 0; i < 100; ++i) w.Step({0.0f, 1.0f, 0.0f});
    EXPECT_TRUE(w.car->Reversing()) << model.name;
    EXPECT_LT(w.car->ForwardSpeed(), -1.0f) << model.name;
  }
}

}  // namespace
}  // namespace game
