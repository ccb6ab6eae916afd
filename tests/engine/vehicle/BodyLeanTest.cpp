#include "engine/vehicle/BodyLean.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {
namespace {

struct Pull {
  const char* name;
  glm::vec3 acceleration;  // in the car's space: x right, z forward
  float roll;              // the sign the settled angles take
  float pitch;
};
void PrintTo(const Pull& pull, std::ostream* os) { *os << pull.name; }

class BodyLeanTest : public ::testing::TestWithParam<Pull> {};

// Held for two seconds, an acceleration leans the body the way a car leans and no further than
// its limits; let go, the body comes back upright.
TEST_P(BodyLeanTest, LeansTheWayACarDoesAndComesBackUpright) {
  const Pull& pull = GetParam();
  BodyLean lean;
  for (int step = 0; step < 100; ++step) lean.Step(pull.acceleration, 0.02f);
  auto sign = [](float v) { return v > 1e-3f ? 1.0f : v < -1e-3f ? -1.0f : 0.0f; };
  EXPECT_EQ(sign(lean.Roll()), pull.roll);
  EXPECT_EQ(sign(lean.Pitch()), pull.pitch);
  EXPECT_LE(std::abs(lean.Roll()), lean.maxRoll);
  EXPECT_LE(std::abs(lean.Pitch()), lean.maxPitch);
  // Settled on what the acceleration asks for, within the limits.
  EXPECT_NEAR(lean.Roll(), std::clamp(pull.acceleration.x * lean.rollPerAcceleration, -lean.maxRoll, lean.maxRoll),
              2e-3f);
  for (int step = 0; step < 150; ++step) lean.Step(glm::vec3(0.0f), 0.02f);
  EXPECT_NEAR(lean.Roll(), 0.0f, 1e-3f);
  EXPECT_NEAR(lean.Pitch(), 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, BodyLeanTest,
                         ::testing::Values(
                             // Turning right the car accelerates to its right; the roof leans out to the left.
                             Pull{"TurningRight", {5.0f, 0.0f, 0.0f}, 1.0f, 0.0f},
                             Pull{"TurningLeft", {-5.0f, 0.0f, 0.0f}, -1.0f, 0.0f},
                             // Braking the car accelerates backwards; the nose goes down.
                             Pull{"Braking", {0.0f, 0.0f, -7.0f}, 0.0f, 1.0f},
                             Pull{"PullingAway", {0.0f, 0.0f, 3.0f}, 0.0f, -1.0f},
                             // Far harder than any car: held at the limits.
                             Pull{"Crash", {40.0f, 0.0f, -40.0f}, 1.0f, 1.0f}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(BodyLeanRotationTest, PitchPutsTheNoseDownAndRollTurnsTheRoofLeft) {
  BodyLean lean;
  for (int step = 0; step < 100; ++step) lean.Step({5.0f, 0.0f, -7.0f}, 0.02f);
  const glm::quat turn = lean.Rotation();
  EXPECT_LT((turn * glm::vec3(0.0f, 0.0f, 1.0f)).y, 0.0f);  // the nose down
  EXPECT_LT((turn * glm::vec3(0.0f, 1.0f, 0.0f)).x, 0.0f);  // the roof to the left
}

}  // namespace
}  // namespace engine
