#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/frame/InstanceBatcher.h"

namespace engine {
namespace {

// A camera at the origin looking along +z (90 degrees wide at aspect 1, far plane at 500 m),
// and unit boxes submitted by the position of their centre.
class InstanceBatcherTest : public ::testing::Test {
 protected:
  InstanceBatcherTest() {
    CameraView camera;
    camera.fieldOfView = 90.0f;
    camera.farClip = 500.0f;
    frustum = Frustum::FromMatrix(camera.ProjectionMatrix(1.0f) * camera.ViewMatrix());
  }
  void Add(std::uint32_t mesh, TextureId texture, glm::vec3 at, float tint = 1.0f) {
    const glm::mat4 model = glm::translate(glm::mat4(1.0f), at);
    const Aabb local{glm::vec3(-0.5f), glm::vec3(0.5f)};
    submissions.Add(mesh, texture, model, glm::vec4(tint), local.Transformed(model));
  }
  const ViewBatches& Build() { return batcher.Build(submissions, frustum, glm::vec3(0.0f)); }
  static float Depth(const InstanceData& instance) { return instance.model[3].z; }

  Frustum frustum;
  SubmissionList submissions;
  InstanceBatcher batcher;
};

TEST_F(InstanceBatcherTest, CullsWhatTheCameraCannotSeeAndKeepsBoxesAcrossTheEdge) {
  Add(1, 0, glm::vec3(0, 0, 10), 0.1f);      // ahead
  Add(1, 0, glm::vec3(0, 0, -10));           // behind
  Add(1, 0, glm::vec3(40, 0, 10));           // far to the right
  Add(1, 0, glm::vec3(0, 0, 600));           // past the far plane
  Add(1, 0, glm::vec3(10.4f, 0, 10), 0.2f);  // centre just outside the right edge, box across it
  const ViewBatches& view = Build();
  EXPECT_EQ(view.culled, 3);
  ASSERT_EQ(view.instances.size(), 2u);
  EXPECT_FLOAT_EQ(view.instances[0].tint.x, 0.1f);  // nearer first
  EXPECT_FLOAT_EQ(view.instances[1].tint.x, 0.2f);
}

TEST_F(InstanceBatcherTest, OneBatchPerMeshAndTextureWithinABand) {
  Add(1, 0, glm::vec3(0, 0, 5));
  Add(2, 0, glm::vec3(1, 0, 6));
  Add(1, 0, glm::vec3(-1, 0, 7));
  Add(1, 3, glm::vec3(2, 0, 8));
  Add(2, 0, glm::vec3(0, 1, 9));
  const ViewBatches& view = Build();
  ASSERT_EQ(view.batches.size(), 3u);
  struct Expected {
    std::uint32_t mesh;
    TextureId texture;
    std::uint32_t count;
  };
  const Expected expected[] = {{1, 0, 2}, {2, 0, 2}, {1, 3, 1}};  // by nearest instance
  std::uint32_t next = 0;
  for (std::size_t i = 0; i < view.batches.size(); ++i) {
    const InstanceBatch& batch = view.batches[i];
    EXPECT_EQ(batch.mesh, expected[i].mesh) << "batch " << i;
    EXPECT_EQ(batch.texture, expected[i].texture) << "batch " << i;
    EXPECT_EQ(batch.count, expected[i].count) << "batch " << i;
    EXPECT_EQ(batch.first, next) << "batches cover the instances in order, without gaps";
    next += batch.count;
  }
  EXPECT_EQ(next, view.instances.size());
  // Inside a batch, nearest first.
  EXPECT_LT(Depth(view.instances[0]), Depth(view.instances[1]));
  EXPECT_LT(Depth(view.instances[2]), Depth(view.instances[3]));
}

TEST_F(InstanceBatcherTest, BandsAreDrawnNearToFarEvenForOneMesh) {
  // One mesh in three bands, submitted far first: three batches, nearest band first, each
  // batch's instances in its own band only.
  Add(7, 0, glm::vec3(0, 0, 200));
  Add(7, 0, glm::vec3(0, 0, 40));
  Add(7, 0, glm::vec3(0, 0, 10));
  Add(7, 0, glm::vec3(1, 0, 45));
  Add(7, 0, glm::vec3(-1, 0, 12));
  const ViewBatches& view = Build();
  ASSERT_EQ(view.batches.size(), 3u);
  EXPECT_EQ(view.batches[0].count, 2u);
  EXPECT_EQ(view.batches[1].count, 2u);
  EXPECT_EQ(view.batches[2].count, 1u);
  for (std::size_t i = 1; i < view.instances.size(); ++i) {
    EXPECT_LT(Depth(view.instances[i - 1]), Depth(view.instances[i])) << "instance " << i;
  }
}

TEST_F(InstanceBatcherTest, AnEmptyFrameAndARebuildLeaveNothingBehind) {
  EXPECT_TRUE(Build().batches.empty());
  Add(1, 0, glm::vec3(0, 0, 10));
  Add(2, 0, glm::vec3(0, 0, -10));
  ASSERT_EQ(Build().batches.size(), 1u);
  // The next view (here: the same list seen the other way) starts from scratch.
  CameraView back;
  back.rotation = glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0));
  frustum = Frustum::FromMatrix(back.ProjectionMatrix(1.0f) * back.ViewMatrix());
  const ViewBatches& view = Build();
  ASSERT_EQ(view.batches.size(), 1u);
  EXPECT_EQ(view.batches[0].mesh, 2u);
  EXPECT_EQ(view.instances.size(), 1u);
  EXPECT_EQ(view.culled, 1);
  submissions.Clear();
  EXPECT_TRUE(Build().instances.empty());
}

TEST(DistanceBandTest, DoublesFromSixteenMetresAndStopsAtSeven) {
  const std::pair<float, int> cases[] = {{0.0f, 0},  {15.9f, 0}, {16.0f, 1},   {31.9f, 1},
                                         {32.0f, 2}, {64.0f, 3}, {1000.0f, 6}, {1e7f, 7}};
  for (const auto& [distance, band] : cases) EXPECT_EQ(DistanceBand(distance), band) << distance << " m";
}

TEST_F(InstanceBatcherTest, TexturedInstancesWhollyBeyondThePlainDistanceLoseTheirTexture) {
  struct Case {
    const char* what;
    TextureId texture;
    glm::vec3 at;  // unit boxes: the nearest point is half a metre nearer than the centre
    bool plain;
  };
  const Case cases[] = {
      {"near, textured", 4, {0, 0, 50}, false},
      {"far, textured", 4, {0, 0, 150}, true},
      {"box reaching inside the distance", 4, {0, 0, 100.4f}, false},
      {"just wholly beyond", 4, {0, 0, 100.6f}, true},
      {"far, untextured", 0, {0, 0, 150}, false},
  };
  for (const Case& c : cases) {
    submissions.Clear();
    const glm::mat4 model = glm::translate(glm::mat4(1.0f), c.at);
    const Aabb local{glm::vec3(-0.5f), glm::vec3(0.5f)};
    submissions.Add(7, c.texture, model, glm::vec4(0.5f), local.Transformed(model), glm::vec4(0.25f));
    const ViewBatches& view = batcher.Build(submissions, frustum, glm::vec3(0.0f), 100.0f);
    ASSERT_EQ(view.batches.size(), 1u) << c.what;
    EXPECT_EQ(view.batches[0].texture, c.plain ? 0u : c.texture) << c.what;
    EXPECT_EQ(view.batches[0].mesh, 7u) << c.what;
    EXPECT_FLOAT_EQ(view.instances[0].tint.x, c.plain ? 0.25f : 0.5f) << c.what;
    EXPECT_EQ(view.plain, c.plain ? 1 : 0) << c.what;
  }
  // Drawn plain, an instance joins the untextured instances of its mesh in one batch.
  submissions.Clear();
  Add(7, 0, glm::vec3(0, 0, 150));
  Add(7, 4, glm::vec3(1, 0, 151));
  EXPECT_EQ(batcher.Build(submissions, frustum, glm::vec3(0.0f), 100.0f).batches.size(), 1u);
  EXPECT_EQ(Build().batches.size(), 2u) << "without a plain distance, textures are kept";
}

}  // namespace
}  // namespace engine
