#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Tween.h"

namespace engine {
namespace {

TEST(EaseTest, CurvesStartAtZeroEndAtOneAndFollowTheirFormulas) {
  for (Ease ease : {Ease::Linear, Ease::OutExpo, Ease::OutBounce, Ease::InOutBounce}) {
    EXPECT_NEAR(Evaluate(ease, 0.0f), 0.0f, 1e-3);
    EXPECT_NEAR(Evaluate(ease, 1.0f), 1.0f, 1e-3);
  }
  EXPECT_NEAR(Evaluate(Ease::OutExpo, 0.5f), 1.0f - std::exp2(-5.0f), 1e-6);
  EXPECT_NEAR(Evaluate(Ease::InOutBounce, 0.5f), 0.5f, 1e-6);
  EXPECT_NEAR(Evaluate(Ease::InOutBounce, 0.25f), (1.0f - Evaluate(Ease::OutBounce, 0.5f)) / 2.0f, 1e-6);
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
