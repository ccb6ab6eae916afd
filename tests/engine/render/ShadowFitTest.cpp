// Where the sun's shadow map lies for a view: whatever stands in the covered part of the view is
// among its casters, from a high or a low sun, and what lies behind the camera takes no part.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/frame/ShadowFit.h"

namespace engine {
namespace {

Aabb Box(glm::vec3 centre, glm::vec3 half) { return Aabb{centre - half, centre + half}; }

// A chase camera 3 m up, looking along +z and a little down.
CameraView ChaseView() {
  CameraView camera;
  camera.position = {0.0f, 3.0f, 0.0f};
  camera.rotation = glm::angleAxis(glm::radians(12.0f), glm::vec3(1.0f, 0.0f, 0.0f));
  camera.nearClip = 0.3f;
  camera.farClip = 400.0f;
  return camera;
}

// Where a world point falls in the map (x, y from -1 to 1 inside it; z its depth, -1 to 1).
glm::vec3 InMap(const ShadowFit& fit, glm::vec3 point) {
  const glm::vec4 clip = fit.viewProjection * glm::vec4(point, 1.0f);
  return glm::vec3(clip) / clip.w;
}

TEST(ShadowFitTest, ACasterInTheCoveredViewIsAlwaysInTheMap) {
  const glm::vec3 suns[] = {glm::normalize(glm::vec3(0.3f, 0.92f, -0.26f)),
                            glm::normalize(glm::vec3(-0.75f, 0.32f, -0.58f)), glm::vec3(0.0f, 1.0f, 0.0f),
                            glm::normalize(glm::vec3(0.0f, 0.5f, 1.0f))};
  struct Caster {
    const char* what;
    glm::vec3 centre, half;
  };
  const Caster casters[] = {
      {"a car just ahead", {0.0f, 0.7f, 6.0f}, {1.0f, 0.7f, 2.2f}},
      {"a person at the left edge of the view", {-12.0f, 0.9f, 20.0f}, {0.3f, 0.9f, 0.3f}},
      {"a lamp near the shadow distance", {8.0f, 3.0f, 55.0f}, {0.2f, 3.0f, 0.2f}},
      {"a tower beside the street", {20.0f, 40.0f, 30.0f}, {8.0f, 40.0f, 8.0f}},
  };
  for (const glm::vec3& sun : suns) {
    const ShadowFit fit = FitShadow(ChaseView(), 16.0f / 9.0f, sun, 60.0f, 1024);
    EXPECT_GT(fit.texelMetres, 0.0f);
    EXPECT_LT(fit.texelMetres, 0.2f) << "the map spreads over the view's near part, not the whole city";
    for (const Caster& c : casters) {
      EXPECT_TRUE(fit.casters.Intersects(Box(c.centre, c.half))) << c.what << ", sun " << sun.x << "," << sun.y;
      // Its foot is on the map, in depth range.
      const glm::vec3 foot = InMap(fit, c.centre - glm::vec3(0.0f, c.half.y, 0.0f));
      EXPECT_LE(glm::abs(foot.x), 1.0f) << c.what;
      EXPECT_LE(glm::abs(foot.y), 1.0f) << c.what;
      EXPECT_LE(glm::abs(foot.z), 1.0f) << c.what;
    }
    // A caster 100 m up the sun's rays from a spot on the street still shadows it.
    const glm::vec3 spot(2.0f, 0.0f, 25.0f);
    EXPECT_TRUE(fit.casters.Intersects(Box(spot + sun * 100.0f, glm::vec3(0.5f)))) << "a tall caster up the rays";
  }
}

TEST(ShadowFitTest, NothingBehindTheCameraOrBeyondTheShadowDistanceTakesPart) {
  const glm::vec3 sun = glm::normalize(glm::vec3(0.3f, 0.92f, -0.26f));
  const ShadowFit fit = FitShadow(ChaseView(), 16.0f / 9.0f, sun, 60.0f, 1024);
  struct Case {
    const char* what;
    glm::vec3 centre, half;
  };
  const Case outside[] = {
      {"a car behind the camera", {0.0f, 0.7f, -25.0f}, {1.0f, 0.7f, 2.2f}},
      {"a person well behind", {-4.0f, 0.9f, -60.0f}, {0.3f, 0.9f, 0.3f}},
      {"a car far down the street", {0.0f, 0.7f, 160.0f}, {1.0f, 0.7f, 2.2f}},
      {"a lamp far off to the side", {120.0f, 3.0f, 30.0f}, {0.2f, 3.0f, 0.2f}},
  };
  for (const Case& c : outside) EXPECT_FALSE(fit.casters.Intersects(Box(c.centre, c.half))) << c.what;
}

TEST(ShadowFitTest, TheMapMovesInWholeTexels) {
  // A camera moved by less than a texel leaves the map's texels where they were on the ground:
  // a world point lands on the same place within a texel.
  const glm::vec3 sun = glm::normalize(glm::vec3(0.3f, 0.92f, -0.26f));
  CameraView camera = ChaseView();
  const ShadowFit before = FitShadow(camera, 16.0f / 9.0f, sun, 60.0f, 1024);
  camera.position += glm::vec3(0.013f, 0.0f, 0.021f);
  const ShadowFit after = FitShadow(camera, 16.0f / 9.0f, sun, 60.0f, 1024);
  const glm::vec3 point(3.0f, 0.0f, 20.0f);
  const glm::vec2 texels = (glm::vec2(InMap(before, point)) - glm::vec2(InMap(after, point))) * 512.0f;
  for (int axis = 0; axis < 2; ++axis) {
    EXPECT_NEAR(texels[axis], glm::round(texels[axis]), 1e-2f) << "axis " << axis;
  }
}

}  // namespace
}  // namespace engine
