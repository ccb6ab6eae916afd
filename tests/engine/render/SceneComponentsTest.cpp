#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"
#include "engine/render/mesh/Shapes.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/MeshDraws.h"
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

// Instanced renderers draw a copy per placement on top of their object's pose, and nothing while
// they have none; a draw distance leaves out the copies no camera is near.
TEST(MeshDrawsTest, InstancesFollowTheObjectAndDrawDistanceLeavesOutFarCopies) {
  World world;
  const RenderRegistry& registry = world.GetSystem<RenderRegistry>();
  Object& row = world.CreateObject("Lamps");
  row.transform.localPosition = glm::vec3(100.0f, 0.0f, 0.0f);
  MeshRenderer& lamps = row.AddComponent<MeshRenderer>(shapes::Box(), Material{glm::vec4(0.5f, 1.0f, 1.0f, 1.0f)});
  lamps.instanced = true;
  std::vector<MeshDraw> draws;
  const std::vector<glm::vec3> eyes{glm::vec3(100.0f, 0.0f, 0.0f)};
  CollectMeshDraws(registry, eyes, draws);
  EXPECT_TRUE(draws.empty()) << "an instanced renderer without placements draws nothing";

  for (float z : {0.0f, 30.0f, 300.0f}) {
    lamps.instances.push_back(
        {glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, z)), glm::vec4(1.0f, 0.5f, 1.0f, 1.0f)});
  }
  world.CreateObject("Plain").AddComponent<MeshRenderer>(shapes::Box(), Material{}).drawDistance = 50.0f;
  CollectMeshDraws(registry, eyes, draws);
  ASSERT_EQ(draws.size(), 3u);  // the plain box at the origin is 99.5 m from the only eye
  EXPECT_FLOAT_EQ(draws[2].model[3].z, 300.0f);
  EXPECT_FLOAT_EQ(draws[2].model[3].x, 100.0f);
  EXPECT_EQ(draws[0].color, glm::vec4(0.5f, 0.5f, 1.0f, 1.0f));

  lamps.drawDistance = 50.0f;
  const std::vector<glm::vec3> twoEyes{glm::vec3(100.0f, 0.0f, 0.0f), glm::vec3(0.0f)};
  CollectMeshDraws(registry, twoEyes, draws);
  ASSERT_EQ(draws.size(), 3u);  // two near lamps; the plain box is near the second eye
  EXPECT_FLOAT_EQ(draws[1].model[3].z, 30.0f);
  EXPECT_EQ(draws[2].renderer->GetObject().name, "Plain");

  // A stand-in for afar drawn beyond 50 m: only the far lamp, and only while no eye is near it.
  lamps.drawDistance = 0.0f;
  lamps.drawBeyond = 50.0f;
  CollectMeshDraws(registry, eyes, draws);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_FLOAT_EQ(draws[0].model[3].z, 300.0f);
  const std::vector<glm::vec3> nearTheFarLamp{glm::vec3(100.0f, 0.0f, 0.0f), glm::vec3(100.0f, 0.0f, 290.0f)};
  CollectMeshDraws(registry, nearTheFarLamp, draws);
  EXPECT_TRUE(draws.empty());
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
