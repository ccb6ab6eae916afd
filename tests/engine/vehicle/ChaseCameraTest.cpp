/*
 * Runs a ChaseCamera against a car in a real world and checks where the camera ends up. The
 * constructor registers and loads a scene that fills in the car and chase pointers, then runs two
 * frames so that the tests start from a placed camera. Each test moves the car, changes the view
 * or adds an obstacle, runs frames and compares camera and car.
 */
#include "engine/vehicle/ChaseCamera.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/Colliders.h"
#include "engine/render/scene/Camera.h"

namespace engine {
namespace {

class ChaseCameraTest : public ::testing::Test {
 protected:
  ChaseCameraTest() {
    world.RegisterScene("S", [this](Scene& scene) {
      car = &scene.CreateObject("Car");
      car->transform.localPosition = {10.0f, 0.7f, 20.0f};
      car->transform.localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));  // facing +x
      Object& camera = scene.CreateObject("Camera");
      camera.AddComponent<Camera>();
      chase = &camera.AddComponent<ChaseCamera>();
      chase->target = car;
    });
    world.LoadScene("S");
    world.RunFrames(2);
  }
  glm::vec3 CameraPosition() const { return chase->GetTransform().Position(); }
  World world;
  Object* car = nullptr;
  ChaseCamera* chase = nullptr;
};

TEST_F(ChaseCameraTest, ThirdPersonSitsBehindAndAboveLookingAtTheCar) {
  const glm::vec3 fromCar = CameraPosition() - car->transform.Position();
  EXPECT_LT(glm::dot(fromCar, car->transform.Forward()), -5.0f);
  EXPECT_GT(fromCar.y, 1.5f);
  const glm::vec3 look = chase->GetTransform().Forward();
  // A dot product above 0.95 allows about 18 degrees between the view and the line to the car's
  // origin.
  EXPECT_GT(glm::dot(look, glm::normalize(-fromCar)), 0.95f);
}

TEST_F(ChaseCameraTest, ChangeViewGoesToTheHoodAndWrapsBack) {
  EXPECT_EQ(chase->View(), 0);
  chase->ChangeView();
  EXPECT_EQ(chase->View(), 1);
  world.RunFrames(1);
  // One frame is enough: the hood view sits on its point at once instead of easing towards it.
  EXPECT_LT(glm::distance(CameraPosition(), car->transform.TransformPoint(chase->hoodPosition)), 1e-4f);
  EXPECT_GT(glm::dot(chase->GetTransform().Forward(), car->transform.Forward()), 0.9999f);
  EXPECT_EQ(chase->GetObject().GetComponent<Camera>()->fieldOfView, chase->hoodFieldOfView);
  chase->ChangeView();
  EXPECT_EQ(chase->View(), 0);

  chase->hoodViewEnabled = false;
  chase->ChangeView();
  // With the hood view disabled, the step that would lead to it comes back to view 0.
  EXPECT_EQ(chase->View(), 0);
}

TEST_F(ChaseCameraTest, FollowsSmoothlyWhenTheCarMoves) {
  const glm::vec3 before = CameraPosition();
  car->transform.localPosition += glm::vec3(5.0f, 0.0f, 0.0f);
  world.RunFrames(1);
  const float moved = glm::distance(CameraPosition(), before);
  EXPECT_GT(moved, 0.1f);
  EXPECT_LT(moved, 4.0f);  // eased, not jumped
  world.RunFor(3.0);
  // Once settled, the camera has moved as far as the car did, so its offset from the car is the
  // same as before.
  EXPECT_NEAR(glm::distance(CameraPosition(), before), 5.0f, 0.1f);
}

TEST_F(ChaseCameraTest, NeverEndsUpBehindABuilding) {
  // A building right behind the car, between the car and where the camera would be.
  Object& building = world.CreateObject("Building");
  building.transform.localPosition = car->transform.Position() - car->transform.Forward() * 4.0f;
  // The car faces +x, so the thin side of the box lies along the line of view. Its near face is 4
  // - 0.5 = 3.5 behind the car, the limit checked below.
  building.AddComponent<BoxCollider>(glm::vec3(1.0f, 20.0f, 30.0f));
  world.RunFor(2.0);
  const glm::vec3 fromCar = CameraPosition() - car->transform.Position();
  EXPECT_GT(glm::dot(fromCar, -car->transform.Forward()), 0.5f);  // still behind the car
  EXPECT_LT(glm::dot(fromCar, -car->transform.Forward()), 3.5f);  // but in front of the wall
}

}  // namespace
}  // namespace engine
