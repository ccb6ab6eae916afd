/*
 * Checks that a transform nested under parents maps points exactly as a matrix multiplied out by
 * hand would. Each chain of objects is built from the root down while the expected matrix grows by
 * one level at a time. The last object is then compared with it: points there and back, its
 * position and its whole matrix.
 */
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {
namespace {

void ExpectNear(glm::vec3 got, glm::vec3 want) {
  EXPECT_NEAR(got.x, want.x, 1e-4f);
  EXPECT_NEAR(got.y, want.y, 1e-4f);
  EXPECT_NEAR(got.z, want.z, 1e-4f);
}

// Points and positions through a chain of parents agree with the matrix written the long way
// (translate * rotate * scale at each level), non-uniform scales and turns included.
TEST(TransformTest, PointsThroughAParentChainMatchTheComposedMatrix) {
  struct Level {
    glm::vec3 position;
    glm::vec3 degrees;
    glm::vec3 scale;
  };
  const std::vector<std::vector<Level>> chains = {
      {{{1, 2, 3}, {0, 0, 0}, {1, 1, 1}}},
      {{{5, 0, -2}, {0, 90, 0}, {2, 2, 2}}, {{1, 0, 0}, {0, 0, 0}, {1, 1, 1}}},
      {{{0, 1, 0}, {30, 45, 10}, {1, 3, 0.5f}},
       {{2, -1, 4}, {-20, 0, 70}, {0.5f, 1, 2}},
       {{0.3f, 0.2f, 0.1f}, {0, 180, 0}, {1, 1, 1}}},
  };
  World world;
  for (std::size_t c = 0; c < chains.size(); ++c) {
    SCOPED_TRACE("chain " + std::to_string(c));
    Object* parent = nullptr;
    glm::mat4 expected(1.0f);
    for (const Level& level : chains[c]) {
      Object& object = world.CreateObject("link");
      if (parent != nullptr) object.SetParent(parent);
      object.transform.localPosition = level.position;
      object.transform.localRotation = EulerDegrees(level.degrees.x, level.degrees.y, level.degrees.z);
      object.transform.localScale = level.scale;
      glm::mat4 local = glm::translate(glm::mat4(1.0f), level.position);
      // Takes the rotation back from the transform, so the test does not depend on the order in
      // which EulerDegrees applies its angles.
      local *= glm::mat4_cast(object.transform.localRotation);
      // The parent's matrix stays on the left, so a point passes through the innermost level
      // first.
      expected = expected * glm::scale(local, level.scale);
      parent = &object;
    }
    const Transform& leaf = parent->transform;
    for (const glm::vec3 point : {glm::vec3(0.0f), glm::vec3(1, -2, 0.5f), glm::vec3(-3, 4, 7)}) {
      // In the first chain, the point (1, -2, 0.5) moved by (1, 2, 3) becomes (2, 0, 3.5).
      const glm::vec3 want(expected * glm::vec4(point, 1.0f));
      ExpectNear(leaf.TransformPoint(point), want);
      ExpectNear(leaf.InverseTransformPoint(want), point);
    }
    // The last column is where the matrix sends the origin.
    ExpectNear(leaf.Position(), glm::vec3(expected[3]));
    const glm::mat4 world_matrix = leaf.LocalToWorld();
    for (int column = 0; column < 4; ++column) ExpectNear(glm::vec3(world_matrix[column]), glm::vec3(expected[column]));
  }
}

}  // namespace
}  // namespace engine
