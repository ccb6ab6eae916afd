#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"
#include "engine/render/mesh/Shapes.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/RenderRegistry.h"
#include "engine/render/scene/SpriteLibrary.h"

namespace engine {
namespace {

// Drawing walks the registry, not the scene: what is registered must follow what is shown.
TEST(RenderRegistryTest, FollowsEnabledComponentsThroughHidingCopyingAndDestroying) {
  World world;
  RenderRegistry& registry = world.GetSystem<RenderRegistry>();
  Object& car = world.CreateObject("Car");
  MeshRenderer& body = car.AddComponent<MeshRenderer>(shapes::Box(), Material{});
  car.AddComponent<Camera>();
  EXPECT_EQ(registry.renderers.size(), 1u);
  EXPECT_EQ(registry.cameras.size(), 1u);
  car.SetActive(false);
  EXPECT_TRUE(registry.renderers.empty());
  EXPECT_TRUE(registry.cameras.empty());
  car.SetActive(true);
  body.SetEnabled(false);
  EXPECT_TRUE(registry.renderers.empty());
  body.SetEnabled(true);
  Object& copy = world.Instantiate(car);
  EXPECT_EQ(registry.renderers.size(), 2u);
  EXPECT_EQ(copy.GetComponent<MeshRenderer>()->mesh, body.mesh);  // meshes are shared, not copied
  world.Destroy(car);
  world.Tick();
  ASSERT_EQ(registry.renderers.size(), 1u);
  EXPECT_EQ(registry.renderers[0], copy.GetComponent<MeshRenderer>());
}

TEST(CameraComponentTest, ViewFollowsTheWorldPose) {
  World world;
  Object& rig = world.CreateObject("Rig");
  rig.transform.localPosition = glm::vec3(10, 0, 0);
  rig.transform.localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  Object& eye = world.CreateObject("Eye");
  eye.SetParent(&rig);
  eye.transform.localPosition = glm::vec3(0, 2, -5);  // behind the rig, in its space
  Camera& camera = eye.AddComponent<Camera>();
  camera.fieldOfView = 40.0f;
  camera.viewport = glm::vec4(0.75f, 0.75f, 0.25f, 0.25f);
  const CameraView view = camera.View();
  EXPECT_NEAR(view.position.x, 5.0f, 1e-4f);  // the rig faces +x, so behind it is -x
  EXPECT_NEAR(view.position.y, 2.0f, 1e-4f);
  EXPECT_NEAR((view.rotation * glm::vec3(0, 0, 1)).x, 1.0f, 1e-4f);
  EXPECT_FLOAT_EQ(view.fieldOfView, 40.0f);
  EXPECT_EQ(view.viewport, camera.viewport);
}

TEST(SpriteLibraryTest, ReplacingAPictureBumpsItsVersion) {
  SpriteLibrary sprites;
  EXPECT_EQ(sprites.Find("logo"), nullptr);
  sprites.Set("logo", ImageRgba(2, 2));
  const std::uint64_t first = sprites.Find("logo")->version;
  sprites.Set("logo", ImageRgba(4, 4));
  EXPECT_GT(sprites.Find("logo")->version, first);
  EXPECT_EQ(sprites.Find("logo")->image->width, 4);
}

}  // namespace
}  // namespace engine
