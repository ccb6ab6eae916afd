#include "game/menus/CarFigures.h"

#include <gtest/gtest.h>

#include <vector>

namespace game {
namespace {

engine::CarModel Car(float force, float brake, float top, float fuel) {
  engine::CarModel model;
  model.handling.engineForce = force;
  model.handling.brakeForce = brake;
  model.handling.topSpeedKmh = top;
  model.handling.fuelPerSecond = fuel;
  return model;
}

// What the car's physics would make of its handling: a stronger engine reaches 100 km/h
// sooner, stronger brakes stop it shorter, and a car that tops out below 100 never gets there.
TEST(CarFiguresTest, FiguresFollowTheHandlingAsThePhysicsHasIt) {
  const CarFigure base = FiguresOf(Car(4400.0f, 9000.0f, 124.0f, 0.5f));
  EXPECT_GT(base.secondsTo100, 5.0f);
  EXPECT_LT(base.secondsTo100, 20.0f);
  // From 27.8 m/s at about 7.2 m/s^2 and a little drag: a little over 50 m.
  EXPECT_NEAR(base.metresFrom100, 52.0f, 3.0f);
  EXPECT_LT(FiguresOf(Car(6000.0f, 9000.0f, 124.0f, 0.5f)).secondsTo100, base.secondsTo100);
  EXPECT_LT(FiguresOf(Car(4400.0f, 12000.0f, 124.0f, 0.5f)).metresFrom100, base.metresFrom100);
  EXPECT_GE(FiguresOf(Car(4400.0f, 9000.0f, 90.0f, 0.5f)).secondsTo100, 60.0f);

  // Bars against the best of the garage: 1 for the best, less for the others.
  const std::vector<CarFigure> garage{base, FiguresOf(Car(6000.0f, 12000.0f, 140.0f, 0.4f))};
  const FigureShares first = SharesOf(garage[0], garage);
  const FigureShares best = SharesOf(garage[1], garage);
  EXPECT_FLOAT_EQ(best.topSpeed, 1.0f);
  EXPECT_FLOAT_EQ(best.acceleration, 1.0f);
  EXPECT_FLOAT_EQ(best.braking, 1.0f);
  EXPECT_FLOAT_EQ(best.range, 1.0f);
  EXPECT_FLOAT_EQ(first.topSpeed, 124.0f / 140.0f);
  EXPECT_FLOAT_EQ(first.range, 0.8f);
  EXPECT_LT(first.acceleration, 1.0f);
  EXPECT_LT(first.braking, 1.0f);
}

}  // namespace
}  // namespace game
