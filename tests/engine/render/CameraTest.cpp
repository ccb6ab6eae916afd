/*
 * Checks the camera's geometry with points and boxes whose place can be worked out by hand. The
 * camera tests send world points through the view and projection matrices and look at where they
 * land on screen and in depth. The rest covers turning a viewport into pixels, culling boxes
 * against the view, and moving boxes by a matrix.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/camera/CameraView.h"

namespace engine {
namespace {

// Takes a world point to normalised device coordinates, where the visible range is -1 to 1 on each
// axis. The division by w needs a point off the camera's own plane when the projection is a
// perspective one.
glm::vec3 Project(const CameraView& camera, glm::vec3 world, float aspect = 16.0f / 9.0f) {
  const glm::vec4 clip = camera.ProjectionMatrix(aspect) * camera.ViewMatrix() * glm::vec4(world, 1.0f);
  return glm::vec3(clip) / clip.w;
}

TEST(CameraViewTest, LooksAlongItsForwardWithRightOnTheRight) {
  CameraView camera;
  camera.position = glm::vec3(0, 2, -10);
  const glm::vec3 ahead = Project(camera, glm::vec3(0, 2, 0));
  EXPECT_NEAR(ahead.x, 0.0f, 1e-5f);
  EXPECT_NEAR(ahead.y, 0.0f, 1e-5f);
  EXPECT_GT(Project(camera, glm::vec3(1, 2, 0)).x, 0.0f);  // +x is screen right
  EXPECT_GT(Project(camera, glm::vec3(0, 3, 0)).y, 0.0f);  // +y is screen up
  // Nearer points have smaller depth.
  EXPECT_LT(Project(camera, glm::vec3(0, 2, -5)).z, Project(camera, glm::vec3(0, 2, 20)).z);

  camera.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));  // turn right, towards +x
  // The point is 10 units along +x from the camera, so it is straight ahead after the turn.
  const glm::vec3 turned = Project(camera, glm::vec3(10, 2, -10));
  EXPECT_NEAR(turned.x, 0.0f, 1e-4f);
  // Turned the wrong way, x would be 0 as well, but a point behind the camera gets a depth above
  // 1.
  EXPECT_LT(turned.z, 1.0f);
}

TEST(CameraViewTest, FieldOfViewAndClipPlanes) {
  CameraView camera;
  camera.fieldOfView = 90.0f;
  camera.nearClip = 1.0f;
  camera.farClip = 100.0f;
  // At 90 degrees the top edge of the view is at 45 degrees up.
  EXPECT_NEAR(Project(camera, glm::vec3(0, 10, 10), 1.0f).y, 1.0f, 1e-4f);
  EXPECT_NEAR(Project(camera, glm::vec3(0, 0, 1)).z, -1.0f, 1e-4f);
  EXPECT_NEAR(Project(camera, glm::vec3(0, 0, 100)).z, 1.0f, 1e-4f);
}

TEST(CameraViewTest, OrthographicTopDownKeepsSizeWithDistance) {
  CameraView camera;
  // Half the height of the view: 25 units from the centre land at 25 / 50 = 0.5.
  camera.orthographicSize = 50.0f;
  camera.position = glm::vec3(0, 100, 0);
  camera.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));  // looking down
  const glm::vec3 north = Project(camera, glm::vec3(0, 0, 25), 1.0f);
  EXPECT_NEAR(north.y, 0.5f, 1e-4f);  // +z is up on the map
  // At height 50 the point is half as far from the camera as the ground is, yet 25 units still
  // give 0.5.
  EXPECT_NEAR(Project(camera, glm::vec3(25, 50, 0), 1.0f).x, 0.5f, 1e-4f);
}

TEST(ViewportPixelsTest, Table) {
  struct Case {
    glm::vec4 viewport;
    glm::ivec2 size;
    glm::ivec4 expected;
  };
  // Viewports are x, y, width and height as shares of the size: 0.75 of 1280 is 960 and 0.3 of 720
  // is 216. In the clipped case 90 + 50 would reach 140, so 10 pixels are left of the 100.
  const Case cases[] = {
      {{0, 0, 1, 1}, {1280, 720}, {0, 0, 1280, 720}},
      {{0.75f, 0.7f, 0.25f, 0.3f}, {1280, 720}, {960, 504, 320, 216}},  // a corner inset
      {{0.9f, 0.9f, 0.5f, 0.5f}, {100, 100}, {90, 90, 10, 10}},         // clipped at the edge
      {{0, 0, 0, 0}, {100, 100}, {0, 0, 1, 1}},                         // never empty
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ViewportPixels(c.viewport, c.size), c.expected);
  }
}

TEST(FrustumTest, CullsBoxesOutsideAndKeepsThoseInsideOrAcross) {
  CameraView camera;
  camera.nearClip = 1.0f;
  camera.farClip = 100.0f;
  camera.fieldOfView = 60.0f;
  // With the view matrix included, the planes are in world space, and so are the boxes tested
  // against them.
  const Frustum frustum = Frustum::FromMatrix(camera.ProjectionMatrix(1.0f) * camera.ViewMatrix());
  auto box = [](glm::vec3 center, float half) { return Aabb{center - glm::vec3(half), center + glm::vec3(half)}; };
  struct Case {
    const char* what;
    Aabb box;
    bool visible;
  };
  // At 60 degrees the view reaches 10 * tan(30), about 5.8, to each side at distance 10. The box
  // across the left edge spans x from -8 to -5, so part of it is in view.
  const Case cases[] = {
      {"ahead", box({0, 0, 10}, 1), true},
      {"behind", box({0, 0, -10}, 1), false},
      {"beyond the far plane", box({0, 0, 150}, 1), false},
      {"across the far plane", box({0, 0, 100}, 2), true},
      {"far to the left", box({-50, 0, 10}, 1), false},
      {"across the left edge", box({-6.5f, 0, 10}, 1.5f), true},
      {"above", box({0, 40, 10}, 1), false},
      {"around the camera", box({0, 0, 0}, 5), true},
      {"empty", Aabb{}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(frustum.Intersects(c.box), c.visible) << c.what;
  EXPECT_TRUE(frustum.Contains(glm::vec3(0, 0, 50)));
  EXPECT_FALSE(frustum.Contains(glm::vec3(0, 0, 0.5f)));
}

TEST(AabbTest, TransformedBoxContainsTheTransformedCorners) {
  const Aabb local{glm::vec3(-1, 0, -2), glm::vec3(1, 3, 2)};
  // Applied from right to left: doubled, turned, then moved. The old z of -2..2 becomes -4..4,
  // turns into x and ends at 1..9; the old x of -1..1 ends as z of -2..2.
  const glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(5, 0, 0)) *
                      glm::mat4_cast(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0))) *
                      glm::scale(glm::mat4(1.0f), glm::vec3(2.0f));
  const Aabb world = local.Transformed(m);
  // Rotated a quarter turn about y and doubled: x spans the old z.
  EXPECT_NEAR(world.min.x, 1.0f, 1e-4f);
  EXPECT_NEAR(world.max.x, 9.0f, 1e-4f);
  EXPECT_NEAR(world.max.y, 6.0f, 1e-4f);
  EXPECT_NEAR(world.max.z, 2.0f, 1e-4f);
  EXPECT_TRUE(Aabb{}.Transformed(m).Empty());
}

}  // namespace
}  // namespace engine
