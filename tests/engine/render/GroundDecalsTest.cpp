// What lies on the ground: ground lights in reach and in view become quads shaped as given, and
// blobs of shadow go under small things standing on the ground only.
#include <gtest/gtest.h>

#include "engine/render/frame/GroundDecals.h"
#include "engine/render/frame/InstanceBatcher.h"

namespace engine {
namespace {

Aabb Box(glm::vec3 centre, glm::vec3 half) { return Aabb{centre - half, centre + half}; }

// Looking along +z from 3 m up.
Frustum View() {
  CameraView camera;
  camera.position = {0.0f, 3.0f, 0.0f};
  return Frustum::FromMatrix(camera.ProjectionMatrix(16.0f / 9.0f) * camera.ViewMatrix());
}

TEST(GroundDecalsTest, LightsInReachAndInViewAreLaidOutAsPoolsAndCones) {
  Environment environment;
  environment.groundLights = {
      {{0.0f, 0.0f, 20.0f}, {1.0f, 0.8f, 0.4f}, 6.0f, {0.0f, 0.0f}, 0.5f},   // a lamp ahead
      {{0.0f, 0.0f, 2.0f}, {1.0f, 1.0f, 1.0f}, 20.0f, {1.0f, 0.0f}, 0.4f},   // headlights to the right
      {{0.0f, 0.0f, 300.0f}, {1.0f, 0.8f, 0.4f}, 6.0f, {0.0f, 0.0f}, 0.5f},  // too far
      {{0.0f, 0.0f, -40.0f}, {1.0f, 0.8f, 0.4f}, 6.0f, {0.0f, 0.0f}, 0.5f},  // behind the camera
  };
  std::vector<GroundDecal> decals;
  CollectGroundLights(environment, View(), {0.0f, 3.0f, 0.0f}, 120.0f, decals);
  ASSERT_EQ(decals.size(), 2u);
  const GroundDecal& pool = decals[0];
  EXPECT_FLOAT_EQ(pool.shape, 0.0f);
  EXPECT_NEAR(pool.centre.z, 20.0f, 1e-4f);
  EXPECT_GT(pool.centre.y, 0.0f) << "lifted off the road";
  EXPECT_FLOAT_EQ(pool.axes.x, 6.0f);
  EXPECT_FLOAT_EQ(pool.axes.w, 6.0f);
  const GroundDecal& cone = decals[1];
  EXPECT_GT(cone.shape, 0.0f);
  // The cone runs from the light to `radius` along its direction: its middle is halfway.
  EXPECT_NEAR(cone.centre.x, 10.0f, 1e-4f);
  EXPECT_NEAR(cone.axes.z, 10.0f, 1e-4f) << "the quad's second axis runs along the direction";
  EXPECT_NEAR(glm::abs(cone.axes.y), 8.0f, 1e-4f)
      << "and its first across it, as wide as the spread's share of the length";
}

TEST(GroundDecalsTest, BlobsGoUnderSmallThingsStandingOnTheGround) {
  struct Case {
    const char* what;
    Aabb box;
    bool blob;
  };
  const Case cases[] = {
      {"a car", Box({0.0f, 0.75f, 10.0f}, {1.0f, 0.75f, 2.2f}), true},
      {"a person on the sidewalk", Box({-5.0f, 1.05f, 12.0f}, {0.3f, 0.9f, 0.3f}), true},
      {"a building", Box({15.0f, 30.0f, 30.0f}, {10.0f, 30.0f, 10.0f}), false},
      {"the road", Box({0.0f, 0.0f, 50.0f}, {5.0f, 0.0f, 100.0f}), false},
      {"a tree's crown", Box({-6.0f, 5.0f, 12.0f}, {2.0f, 1.5f, 2.0f}), false},
      {"a car out of reach", Box({0.0f, 0.75f, 90.0f}, {1.0f, 0.75f, 2.2f}), false},
      {"a car behind the camera", Box({0.0f, 0.75f, -10.0f}, {1.0f, 0.75f, 2.2f}), false},
  };
  for (const Case& c : cases) {
    SubmissionList submissions;
    submissions.Add(1, 0, glm::mat4(1.0f), glm::vec4(1.0f), c.box);
    std::vector<GroundDecal> blobs;
    CollectBlobShadows(submissions, View(), {0.0f, 3.0f, 0.0f}, 60.0f, blobs);
    ASSERT_EQ(blobs.size(), c.blob ? 1u : 0u) << c.what;
    if (!c.blob) continue;
    EXPECT_NEAR(blobs[0].centre.x, c.box.Center().x, 1e-4f) << c.what;
    EXPECT_LT(blobs[0].centre.y, c.box.min.y + 0.1f) << c.what << ": on the ground under it";
    EXPECT_GT(blobs[0].axes.x, c.box.Extents().x) << c.what << ": a little wider than it";
    EXPECT_GT(blobs[0].color.a, 0.0f) << c.what;
  }
}

}  // namespace
}  // namespace engine
