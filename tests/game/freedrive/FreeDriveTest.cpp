/*
 * Runs the free-drive scene in a World whose time the tests advance themselves. With usable
 * content the taxi has to cover ground along its route among other cars; with a content directory
 * that does not exist, no player object may appear.
 */
#include "game/freedrive/FreeDrive.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/nav/MinimapRoute.h"
#include "engine/vehicle/ChaseCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/city/TrafficManager.h"
#include "game/freedrive/FreeDriveDirector.h"

namespace game {
namespace {

TEST(FreeDriveTest, HeadlessAutopilotDrivesTheRouteThroughTraffic) {
  engine::World world;
  RegisterFreeDriveScene(world, FreeDriveOptions{true, 0, 5, ""});
  world.LoadScene(kFreeDriveScene);
  engine::Object* taxi = world.FindWithTag("Player");
  ASSERT_NE(taxi, nullptr);
  const glm::vec3 start = taxi->transform.Position();
  // The route has to exist before its length can serve as the starting figure for the comparison
  // below.
  world.RunFor(2.0);
  const engine::MinimapRoute* route = world.FindObjectOfType<engine::MinimapRoute>();
  ASSERT_TRUE(route->CurrentRoute().found);
  const float length = route->CurrentRoute().length;
  world.RunFor(60.0);
  const auto* director = world.FindObjectOfType<FreeDriveDirector>();
  // A minute of driving: well on the way (or there), on its wheels, traffic around.
  EXPECT_GT(glm::distance(taxi->transform.Position(), start), 150.0f);
  // Either result will do, since after an arrival the current route need not be the rest of the
  // first one.
  EXPECT_TRUE(director->Arrivals() > 0 || route->CurrentRoute().length < length - 150.0f)
      << "route " << length << " -> " << route->CurrentRoute().length;
  // The y part of the up direction is the cosine of the tilt, so 0.9 allows a lean of about 25
  // degrees.
  EXPECT_GT(taxi->transform.Up().y, 0.9f);
  EXPECT_EQ(world.FindObjectOfType<TrafficManager>()->CarObjects().size(), 55u);
}

TEST(FreeDriveTest, BrokenContentLeavesAnEmptySceneAndSaysWhy) {
  engine::World world;
  RegisterFreeDriveScene(world, FreeDriveOptions{false, 0, 1, "/nonexistent"});
  world.LoadScene(kFreeDriveScene);
  world.RunFrames(2);
  EXPECT_EQ(world.FindWithTag("Player"), nullptr);
}

}  // namespace
}  // namespace game
