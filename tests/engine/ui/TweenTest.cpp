#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Tween.h"

namespace engine {
namespace {

// Fixed values of each curve, worked out by hand from Penner's equations (b is the bounce
// ease-out; the in-out bounce is (1 - b(1 - 2t)) / 2 below the half and (1 + b(2t - 1)) / 2
// above it).
TEST(EaseTest, CurvesTakeTheirKnownValues) {
  struct Case {
    Ease ease;
    float t;
    float value;
  };
  const Case cases[] = {
      {Ease::Linear, 0.0f, 0.0f},
      {Ease::Linear, 0.25f, 0.25f},
      {Ease::Linear, 1.0f, 1.0f},
      {Ease::OutExpo, 0.0f, 0.0f},
      {Ease::OutExpo, 0.1f, 0.5f},
      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::OutBounce, 0.0f, 0.0f},
      {Ease::OutBounce, 0.2f, 0.3025f},  // first arc: 7.5625 t^2
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::OutBounce, 0.75f, 0.97265625f},
      {Ease::OutBounce, 0.95f, 0.98453125f},
      {Ease::OutBounce, 1.0f, 1.0f},
      {Ease::InOutBounce, 0.0f, 0.0f},
      {Ease::InOutBounce, 0.1f, 0.03f},  // (1 - b(0.8)) / 2
      {Ease::InOutBounce, 0.25f, 0.1171875f},
      {Ease::InOutBounce, 0.5f, 0.5f},
      {Ease::InOutBounce, 0.75f, 0.8828125f},
      {Ease::InOutBounce, 1.0f, 1.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.value, 1e-5) << "ease " << static_cast<int>(c.ease) << " at " << c.t;
  }
  // The exponential curve ends a thousandth short of 1; the tween sets the end scale itself.
  EXPECT_NEAR(Evaluate(Ease::OutExpo, 1.0f), 1.0f, 1e-3);
}

TEST(ScaleFromTest, JumpsAtOnceWaitsItsDelayAndEndsExactlyOnTheOwnScale) {
  World world;  // frames of 1/60 s
  Object& button = world.CreateObject("button");
  button.transform.localScale = glm::vec3(1.0f);
  ScaleFrom(button, glm::vec3(0.0f), 0.25f, 1.5f, Ease::OutExpo);
  EXPECT_EQ(button.transform.localScale, glm::vec3(0.0f));
  world.RunFrames(15);  // 0.25 s: the growth has just begun
  EXPECT_EQ(button.transform.localScale, glm::vec3(0.0f));
  world.Tick();
  EXPECT_GT(button.transform.localScale.x, 0.0f);

  const float duration = std::sqrt(3.0f) / 1.5f;  // about 1.155 s
  world.RunFor(duration - 0.05);
  EXPECT_LT(button.transform.localScale.x, 1.0f);
  world.RunFor(0.1);
  EXPECT_EQ(button.transform.localScale, glm::vec3(1.0f));
  EXPECT_FALSE(world.GetSystem<TweenSystem>().IsTweening(button));
}

TEST(ScaleFromTest, RestartMidGrowthStillEndsAtTheFullScale) {
  World world;
  Object& panel = world.CreateObject("panel");
  panel.transform.localScale = glm::vec3(2.0f);
  ScaleFrom(panel, glm::vec3(0, 1, 0), 0.0f, 1.5f, Ease::OutExpo);
  world.RunFor(0.3);
  ScaleFrom(panel, glm::vec3(0, 1, 0), 0.0f, 1.5f, Ease::OutExpo);
  world.RunFor(3.0);
  EXPECT_EQ(panel.transform.localScale, glm::vec3(2.0f));
}

}  // namespace
}  // namespace engine
