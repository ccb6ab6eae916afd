// Light and edges on a real GL context, under a virtual X server: a box on a ground plane seen
// from above. The sun's shadow map darkens the ground where the box shadows it and nowhere
// else; without a map a blob goes under the box; a ground light brightens its spot; edges are
// smoothed at every quality that asks for it, and not without. The test runs itself again
// under xvfb-run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"
#include "engine/platform/WindowOptions.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/mesh/Shapes.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/RenderSystem.h"
#include "engine/render/scene/SceneLighting.h"
#include "tests/support/ChildProcess.h"

namespace engine {
namespace light_window {

constexpr const char* kInsideX = "TAXISHIFT_TEST_INSIDE_XVFB";
constexpr glm::ivec2 kWindow{320, 240};

struct Picture {
  ImageRgba pixels;
  glm::mat4 viewProjection;
  RenderStats stats;

  // The brightness (mean of the channels, 0 to 255) where a world point shows.
  float At(glm::vec3 world) const {
    const glm::vec4 clip = viewProjection * glm::vec4(world, 1.0f);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    const int x = static_cast<int>((ndc.x * 0.5f + 0.5f) * static_cast<float>(pixels.width));
    const int y = static_cast<int>((0.5f - ndc.y * 0.5f) * static_cast<float>(pixels.height));
    const glm::u8vec4 c = pixels.At(x, y);
    return (static_cast<float>(c.r) + c.g + c.b) / 3.0f;
  }
  // Pixels whose brightness lies clearly between the ground's and the box's: the steps of an
  // edge that has been smoothed.
  int Between(float low, float high) const {
    int count = 0;
    for (int y = 0; y < pixels.height; ++y) {
      for (int x = 0; x < pixels.width; ++x) {
        const glm::u8vec4 c = pixels.At(x, y);
        const float v = (static_cast<float>(c.r) + c.g + c.b) / 3.0f;
        if (v > low + 0.15f * (high - low) && v < high - 0.15f * (high - low)) ++count;
      }
    }
    return count;
  }
};

// Draws the scene a few frames (a view copied to the window shows the frame before's) and reads
// the window.
Picture Draw(SdlWindow& window, const RenderQuality& quality, std::vector<GroundLight> lights = {},
             float boxTurn = 0.0f) {
  World world;
  Object& ground = world.CreateObject("Ground");
  ground.AddComponent<MeshRenderer>(shapes::Plane({80.0f, 80.0f}), Material{glm::vec4(0.55f, 0.55f, 0.55f, 1.0f), ""});
  Object& box = world.CreateObject("Box");
  box.transform.localPosition = {0.0f, 2.0f, 0.0f};
  box.transform.localRotation = glm::angleAxis(boxTurn, glm::vec3(0.0f, 1.0f, 0.0f));
  box.AddComponent<MeshRenderer>(shapes::Box({1.0f, 4.0f, 1.0f}), Material{glm::vec4(1.0f), ""});
  Environment& environment = world.CreateObject("Lighting").AddComponent<SceneLighting>().environment;
  // The light travels towards +x and down at 45 degrees: the box's shadow falls on the +x side.
  environment.sunDirection = glm::normalize(glm::vec3(1.0f, -1.0f, 0.0f));
  environment.fogStart = 500.0f;
  environment.fogEnd = 900.0f;
  environment.groundLights = std::move(lights);
  Object& cameraObject = world.CreateObject("Camera");
  cameraObject.transform.localPosition = {0.0f, 40.0f, 0.0f};
  cameraObject.transform.localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f));
  Camera& camera = cameraObject.AddComponent<Camera>();
  camera.fieldOfView = 30.0f;

  RenderSystem& render = world.AddSystem(std::make_unique<RenderSystem>());
  EXPECT_TRUE(render.Init().Ok());
  render.SetWindowPixels(window.DrawableSize());
  render.renderScale.Set(1.0f);
  render.quality.Set({quality}, 0);
  for (int i = 0; i < 3; ++i) world.Tick();
  Picture picture;
  picture.pixels = render.GetRenderer().ReadWindowPixels();
  picture.stats = render.GetRenderer().Stats();
  const glm::ivec2 size = window.DrawableSize();
  const CameraView view = camera.View();
  picture.viewProjection =
      view.ProjectionMatrix(static_cast<float>(size.x) / static_cast<float>(size.y)) * view.ViewMatrix();
  render.Shutdown();
  return picture;
}

RenderQuality Plain() {
  RenderQuality q;
  q.shadowMapSize = 0;
  q.blobShadows = false;
  q.edgeFilter = false;
  q.multisamples = 0;
  return q;
}

void CheckInWindow() {
  WindowOptions options;
  options.size = kWindow;
  options.title = "light test";
  Result<std::unique_ptr<SdlWindow>> opened = SdlWindow::Open(options);
  ASSERT_TRUE(opened.Ok()) << opened.Error();
  SdlWindow& window = **opened;

  const glm::vec3 inShadow(2.5f, 0.0f, 0.0f), lit(-3.0f, 0.0f, 2.5f), beside(0.0f, 0.0f, 0.62f);
  const Picture plain = Draw(window, Plain());
  EXPECT_EQ(plain.stats.shadowDrawCalls, 0);
  EXPECT_EQ(plain.stats.blobShadows, 0);

  RenderQuality mapped = Plain();
  mapped.shadowMapSize = 512;
  const Picture shadowed = Draw(window, mapped);
  EXPECT_GT(shadowed.stats.shadowDrawCalls, 0);
  EXPECT_LT(shadowed.At(inShadow), plain.At(inShadow) * 0.8f) << "the box shadows the ground on the sun's far side";
  EXPECT_NEAR(shadowed.At(lit), plain.At(lit), 3.0f) << "and nowhere else";
  EXPECT_EQ(shadowed.stats.blobShadows, 0) << "no blobs where the map shadows";

  RenderQuality blobs = Plain();
  blobs.blobShadows = true;
  const Picture blobbed = Draw(window, blobs);
  EXPECT_EQ(blobbed.stats.blobShadows, 1);
  EXPECT_LT(blobbed.At(beside), plain.At(beside) * 0.92f) << "a blob under the box";
  EXPECT_NEAR(blobbed.At(lit), plain.At(lit), 3.0f);

  const glm::vec3 spot(-4.0f, 0.0f, -3.0f);
  const Picture lamp = Draw(window, Plain(), {{spot, {0.5f, 0.4f, 0.2f}, 2.5f, {0.0f, 0.0f}, 0.5f}});
  EXPECT_EQ(lamp.stats.groundLights, 1);
  EXPECT_GT(lamp.At(spot), plain.At(spot) + 30.0f) << "the ground light brightens its spot";
  EXPECT_NEAR(lamp.At(lit), plain.At(lit), 3.0f) << "and not beyond its reach";

  // Edges: a turned box's outline against the ground.
  const float ground = plain.At(lit), top = plain.At({0.0f, 4.0f, 0.0f});
  ASSERT_GT(top, ground + 40.0f);
  const int jagged = Draw(window, Plain(), {}, 0.35f).Between(ground, top);
  RenderQuality filtered = Plain();
  filtered.edgeFilter = true;
  RenderQuality multisampled = Plain();
  multisampled.multisamples = 4;
  multisampled.edgeFilter = true;  // what takes over where the driver gives no multisampling
  for (const RenderQuality& q : {filtered, multisampled}) {
    const int smooth = Draw(window, q, {}, 0.35f).Between(ground, top);
    EXPECT_GT(smooth, jagged + 20) << "smoothed edges (" << q.multisamples << " samples); " << jagged << " without";
  }
}

TEST(LightWindowTest, ShadowsBlobsGroundLightsAndSmoothedEdgesShowWhereTheyShould) {
  if (std::getenv(kInsideX) != nullptr) {
    CheckInWindow();
    return;
  }
  if (!testsupport::OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (package xvfb)";
  const int status = testsupport::RunSelfUnderXvfb(
      "LightWindowTest.ShadowsBlobsGroundLightsAndSmoothedEdgesShowWhereTheyShould", kInsideX);
  EXPECT_EQ(status, 0) << "the check inside the virtual X server failed (its output is above)";
}

}  // namespace light_window
}  // namespace engine
