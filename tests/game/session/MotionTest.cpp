// The cosmetic motion components: following a target at 10 units per second, spinning about a
// local axis at a set rate.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"
#include "game/session/CarAnimation.h"
#include "game/session/SelfRotate.h"

namespace {

TEST(CarAnimationTest, ReachesATargetOneUnitAwayInATenthOfASecondAndStaysOnIt) {
  engine::World world;
  engine::Object& target = world.CreateObject("Target");
  target.transform.localPosition = {1.0f, 0.0f, 0.0f};
  engine::Object& follower = world.CreateObject("Follower");
  follower.AddComponent<CarAnimation>().target = &target;
  world.RunFor(0.05);
  const float halfway = follower.transform.Position().x;
  EXPECT_GT(halfway, 0.3f);
  EXPECT_LT(halfway, 0.9f);
  world.RunFor(0.07);
  EXPECT_EQ(follower.transform.Position(), target.transform.Position());
  world.RunFor(1.0);
  EXPECT_EQ(follower.transform.Position(), target.transform.Position());
}

TEST(SelfRotateTest, TurnsAboutItsLocalAxisAtItsSpeed) {
  struct Case {
    Velmora::Axis axis;
    float speed;
    glm::vec3 around;  // expected turn after one second: a quarter turn about this axis
  };
  const Case cases[] = {
      {Velmora::Axis::Z, 90.0f, {0.0f, 0.0f, 1.0f}},
      {Velmora::Axis::Z, -90.0f, {0.0f, 0.0f, -1.0f}},
      {Velmora::Axis::X, 90.0f, {1.0f, 0.0f, 0.0f}},
      {Velmora::Axis::Y, 90.0f, {0.0f, 1.0f, 0.0f}},
  };
  // Tilted to begin with, so a turn about the world's axis instead of its own would show.
  const glm::quat start = glm::angleAxis(glm::radians(30.0f), glm::vec3(1.0f, 0.0f, 0.0f));
  for (const Case& c : cases) {
    engine::World world;
    engine::Object& spinner = world.CreateObject("Spinner");
    spinner.transform.localRotation = start;
    auto& rotate = spinner.AddComponent<Velmora::SelfRotate>();
    rotate.axis = c.axis;
    rotate.speed = c.speed;
    world.Tick();  // starts
    const glm::quat before = spinner.transform.localRotation;
    world.RunFor(1.0);
    const glm::quat expected = before * glm::angleAxis(glm::radians(90.0f), c.around);
    EXPECT_GT(std::abs(glm::dot(spinner.transform.localRotation, expected)), 0.9999f)
        << "axis " << static_cast<int>(c.axis) << " speed " << c.speed;
  }
}

TEST(SelfRotateTest, AnAxisOutsideTheThreeTurnsNothing) {
  engine::World world;
  engine::Object& spinner = world.CreateObject("Spinner");
  auto& rotate = spinner.AddComponent<Velmora::SelfRotate>();
  rotate.axis = static_cast<Velmora::Axis>(3);
  rotate.speed = 90.0f;
  world.RunFor(1.0);
  EXPECT_EQ(spinner.transform.localRotation, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace
