/*
 * Checks the growing of page elements on its own, in a bare world without pages, ads or session.
 * Elements take their start scale at once, wait out their delay and then grow at constant speed,
 * so the time needed is the distance between the scales divided by the speed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "game/pages/PopIn.h"
#include "game/pages/Tweening.h"

namespace {

// The complete page's table: background, three buttons and three stars.
TEST(PopInTest, PageElementsStartTogetherAndGrowInTheOrderOfTheirDelays) {
  engine::World world;
  auto make = [&](const char* name) -> engine::Object& { return world.CreateObject(name); };
  engine::Object& bg = make("BG");
  engine::Object& retry = make("retry");
  engine::Object& star3 = make("Star3");
  // The star starts at 1.75 s and covers sqrt(3) at speed 2, ending near 2.62 s.
  PopIn({{&bg, kPanelFrom, 0.0f}, {&retry, kButtonFrom, 0.25f}, {&star3, kButtonFrom, 1.75f, 2.0f}});
  EXPECT_EQ(bg.transform.localScale, glm::vec3(0, 1, 0));
  EXPECT_EQ(retry.transform.localScale, glm::vec3(0));
  EXPECT_EQ(star3.transform.localScale, glm::vec3(0));
  world.RunFor(0.25);
  EXPECT_EQ(retry.transform.localScale, glm::vec3(0));
  world.RunFor(0.05);
  EXPECT_GT(retry.transform.localScale.x, 0.0f);
  world.RunFor(1.75 - 0.3);
  EXPECT_EQ(star3.transform.localScale, glm::vec3(0));
  world.RunFor(2.62 - 1.75 + 0.02);  // the star takes sqrt(3)/2, about 0.866 s
  for (auto* element : {&bg, &retry, &star3}) EXPECT_EQ(element->transform.localScale, glm::vec3(1));
}

TEST(PopInTest, TweeningUnfoldsItsObjectOnEveryShowing) {
  engine::World world;
  engine::Object& panel = world.CreateObject("panel");
  // Inactive before the component is added, so the first unfolding belongs to the loop's first
  // showing.
  panel.SetActive(false);
  panel.AddComponent<Tweening>();
  for (int showing = 0; showing < 2; ++showing) {
    panel.SetActive(true);
    EXPECT_EQ(panel.transform.localScale, glm::vec3(0, 1, 0));
    // From (0, 1, 0) to full size is sqrt(2); at speed 1.5 that takes about 0.94 s.
    world.RunFor(std::sqrt(2.0) / 1.5 + 0.05);
    EXPECT_EQ(panel.transform.localScale, glm::vec3(1));
    panel.SetActive(false);
  }
}

}  // namespace
