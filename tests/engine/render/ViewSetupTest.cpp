/*
 * Checks the values SetUpView derives from a camera, an environment and a surface size, and the
 * points SkyDome::Make and SunDisc generate for the sky. The view tests set just the fields they
 * depend on and leave the rest at their defaults. The geometry tests assert the point counts
 * first, because the index sums and loops after them rely on that layout.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/render/frame/SkyGeometry.h"
#include "engine/render/frame/ViewSetup.h"

namespace engine {
namespace {

TEST(ViewSetupTest, FogRunsFromNoneAtItsStartToFullAtItsEnd) {
  Environment environment;
  environment.fogStart = 50.0f;
  environment.fogEnd = 250.0f;
  const ViewSetup view = SetUpView(CameraView{}, environment, glm::ivec2(640, 480));
  // A line through 0 at depth 50 and 1 at depth 250 has slope 1 / 200 = 0.005 and offset -0.25, so
  // depth 150 gives 0.75 - 0.25 = 0.5.
  const auto fogAt = [&](float depth) { return depth * view.fog.x + view.fog.y; };
  EXPECT_NEAR(fogAt(50.0f), 0.0f, 1e-6f);
  EXPECT_NEAR(fogAt(150.0f), 0.5f, 1e-6f);
  EXPECT_NEAR(fogAt(250.0f), 1.0f, 1e-6f);
  EXPECT_NEAR(fogAt(view.plainBeyond), kPlainFogShare, 1e-6f) << "textures give way a share into the fog";
  // Fog that starts where it ends is a wall, not a division by zero.
  environment.fogEnd = environment.fogStart;
  const ViewSetup wall = SetUpView(CameraView{}, environment, glm::ivec2(640, 480));
  EXPECT_TRUE(std::isfinite(wall.fog.x) && std::isfinite(wall.fog.y));
  // The exact slope is left open: the whole rise only has to fit between depths 49 and 51, and the
  // unclamped line may leave 0..1 on either side.
  EXPECT_LE(49.0f * wall.fog.x + wall.fog.y, 0.0f);
  EXPECT_GE(51.0f * wall.fog.x + wall.fog.y, 1.0f);
}

TEST(ViewSetupTest, SkyOnlyInPerspectiveViewsThatAskForIt) {
  Environment environment;
  environment.skyHorizon = glm::vec3(0.7f, 0.8f, 0.9f);
  struct Case {
    const char* what;
    bool drawSky;
    float orthographicSize;
    bool expectSky;
    glm::vec4 expectBackground;
  };
  // The alpha of 0.5 tells the two background sources apart: the clear colour keeps its alpha, the
  // horizon colour comes out opaque.
  const glm::vec4 clear(0.1f, 0.2f, 0.3f, 0.5f);
  const Case cases[] = {
      {"perspective with sky", true, 0.0f, true, glm::vec4(0.7f, 0.8f, 0.9f, 1.0f)},
      {"orthographic with sky: no horizon, horizon colour", true, 40.0f, false, glm::vec4(0.7f, 0.8f, 0.9f, 1.0f)},
      {"perspective without sky", false, 0.0f, false, clear},
  };
  for (const Case& c : cases) {
    CameraView camera;
    camera.drawSky = c.drawSky;
    camera.orthographicSize = c.orthographicSize;
    camera.clearColor = clear;
    const ViewSetup view = SetUpView(camera, environment, glm::ivec2(100, 100));
    EXPECT_EQ(view.drawSky, c.expectSky) << c.what;
    EXPECT_EQ(view.background, c.expectBackground) << c.what;
  }
}

TEST(ViewSetupTest, ViewportFrustumAndLightFollowTheCameraAndSurface) {
  CameraView camera;
  camera.viewport = glm::vec4(0.5f, 0.0f, 0.5f, 0.5f);
  camera.rotation = glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 1, 0));  // looks along +x
  Environment environment;
  // Points the way the light travels, at any length; toSun is its reverse, normalized.
  environment.sunDirection = glm::vec3(0.0f, -2.0f, 0.0f);
  const ViewSetup view = SetUpView(camera, environment, glm::ivec2(256, 128));
  // The camera gives shares of the surface: 0.5 * 256 = 128 for x and width, 0.5 * 128 = 64 for
  // the height.
  EXPECT_EQ(view.viewport, glm::ivec4(128, 0, 128, 64));
  EXPECT_NEAR(glm::distance(view.cameraForward, glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
  EXPECT_TRUE(view.frustum.Contains(glm::vec3(20, 0, 0)));
  // The quarter turn about y carries +z to +x, so what lay straight ahead before it is now off to
  // the side.
  EXPECT_FALSE(view.frustum.Contains(glm::vec3(0, 0, 20)));
  EXPECT_NEAR(glm::distance(view.toSun, glm::vec3(0, 1, 0)), 0.0f, 1e-6f);
}

TEST(SkyGeometryTest, DomeCoversEverythingAboveItsLowestRing) {
  const SkyDome dome = SkyDome::Make();
  // Points sit on the borders of the cells, hence one more each way; a cell takes six indices for
  // its two triangles.
  const std::size_t rings = SkyDome::kRings + 1, columns = SkyDome::kSegments + 1;
  ASSERT_EQ(dome.directions.size(), rings * columns);
  EXPECT_EQ(dome.indices.size(), static_cast<std::size_t>(SkyDome::kRings * SkyDome::kSegments * 6));
  for (std::uint32_t index : dome.indices) ASSERT_LT(index, dome.directions.size());
  float lowest = 2.0f, highest = -2.0f;
  for (const glm::vec3& d : dome.directions) {
    EXPECT_NEAR(glm::length(d), 1.0f, 1e-5f);
    lowest = std::min(lowest, d.y);
    highest = std::max(highest, d.y);
  }
  EXPECT_NEAR(lowest, std::sin(SkyDome::kLowestElevation), 1e-5f);
  EXPECT_NEAR(highest, 1.0f, 1e-5f);
  // The first and last column meet, so the dome has no seam.
  for (std::size_t ring = 0; ring < rings; ++ring) {
    EXPECT_NEAR(glm::distance(dome.directions[ring * columns], dome.directions[ring * columns + columns - 1]), 0.0f,
                1e-5f);
  }
}

TEST(SkyGeometryTest, SunDiscIsAClosedFanRoundTheSunFromAnyDirection) {
  // Straight up and straight down take the other branch of the side vector.
  const glm::vec3 suns[] = {glm::normalize(glm::vec3(0.3f, 0.8f, -0.5f)), glm::vec3(0, 1, 0), glm::vec3(0, -1, 0),
                            glm::vec3(1, 0, 0)};
  for (const glm::vec3& sun : suns) {
    const std::vector<glm::vec3> fan = SunDisc(sun);
    // The centre and 17 rim points, the last repeating the first, which makes 16 slices.
    ASSERT_EQ(fan.size(), 18u);
    EXPECT_EQ(fan.front(), sun);
    for (std::size_t i = 1; i < fan.size(); ++i) {
      const glm::vec3 offset = fan[i] - sun;
      ASSERT_TRUE(std::isfinite(offset.x) && std::isfinite(offset.y) && std::isfinite(offset.z));
      EXPECT_NEAR(glm::length(offset), 0.025f, 1e-5f) << "rim point " << i;
      // The rim lies in the plane that touches the unit sphere at the sun, so its points are
      // slightly longer than 1.
      EXPECT_NEAR(glm::dot(offset, sun), 0.0f, 1e-5f) << "rim point " << i;
    }
    EXPECT_NEAR(glm::distance(fan[1], fan.back()), 0.0f, 1e-5f) << "the rim closes";
  }
}

}  // namespace
}  // namespace engine
