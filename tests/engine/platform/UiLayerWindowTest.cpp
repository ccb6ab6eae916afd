// The kept UI layer on a real GL context, under a virtual X server: what a frame shows from the
// layer is what drawing the UI straight gave, at full and at a lower render scale, and a
// changed widget shows the very frame it changes. The test runs itself again under xvfb-run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/WindowOptions.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/RenderSystem.h"
#include "engine/render/scene/SpriteLibrary.h"
#include "engine/ui/Widgets.h"
#include "tests/support/ChildProcess.h"

namespace engine {
namespace {

constexpr const char* kInsideX = "TAXISHIFT_TEST_INSIDE_XVFB";

// The largest difference of one colour channel between two pictures of one size, within
// `region` (x0, y0, x1, y1 from the top left), or outside it.
int Difference(const ImageRgba& a, const ImageRgba& b, glm::ivec4 region, bool inside) {
  int most = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      const bool in = x >= region.x && x < region.z && y >= region.y && y < region.w;
      if (in != inside) continue;
      const glm::ivec4 d = glm::abs(glm::ivec4(a.At(x, y)) - glm::ivec4(b.At(x, y)));
      most = std::max({most, d.r, d.g, d.b});
    }
  }
  return most;
}

struct Scene {
  World world;
  Image* badge = nullptr;

  explicit Scene(bool view) {
    if (view) {
      Object& camera = world.CreateObject("Camera");
      camera.AddComponent<Camera>().backgroundColor = glm::vec4(0.3f, 0.5f, 0.2f, 1.0f);
    }
    // A translucent picture with a hole, for premultiplied colours over the view.
    ImageRgba picture(32, 32);
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x)
        picture.Set(x, y, glm::u8vec4(x * 8, 255 - y * 8, 128, (x / 8 + y / 8) % 2 ? 200 : 0));
    }
    world.GetSystem<SpriteLibrary>().Set("picture", picture);
    Object& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<RectTransform>();
    auto element = [&](glm::vec2 position, glm::vec2 size) -> Object& {
      Object& object = world.CreateObject("Element");
      object.SetParent(&canvas);
      object.AddComponent<RectTransform>().Place({0, 0}, position, size, {0, 0});
      return object;
    };
    Image& panel = element({100, 100}, {900, 500}).AddComponent<Image>();
    panel.color = glm::vec4(0.1f, 0.1f, 0.3f, 0.7f);
    panel.cornerRadius = 40.0f;
    element({200, 300}, {300, 200}).AddComponent<Image>().sprite = "picture";
    Text& label = element({150, 150}, {800, 120}).AddComponent<Text>();
    label.text = "Kept 12:34";
    label.fontSize = 90.0f;
    label.color = glm::vec4(1.0f, 0.9f, 0.2f, 0.9f);
    badge = &element({1400, 700}, {200, 200}).AddComponent<Image>();
    badge->color = glm::vec4(0.9f, 0.2f, 0.2f, 1.0f);
    badge->cornerRadius = 100.0f;
  }
};

// Runs inside the virtual X server.
void CheckInWindow() {
  WindowOptions options;
  options.size = {640, 360};
  options.title = "layer test";
  Result<std::unique_ptr<SdlWindow>> window = SdlWindow::Open(options);
  ASSERT_TRUE(window.Ok()) << window.Error();
  for (const float scale : {1.0f, 0.5f}) {
    for (const bool view : {false, true}) {
      Scene scene(view);
      RenderSystem& render = scene.world.AddSystem(std::make_unique<RenderSystem>());
      ASSERT_TRUE(render.Init().Ok());
      render.SetWindowPixels((*window)->DrawableSize());
      render.renderScale.Set(scale);
      auto frame = [&] {
        scene.world.Tick();
        return render.GetRenderer().ReadWindowPixels();
      };
      const ImageRgba drawn = frame();  // straight onto the window
      frame();                          // and into the layer
      const ImageRgba kept = frame();   // from the layer
      const std::string what = std::string(view ? "over a view" : "alone") + " at scale " + std::to_string(scale);
      EXPECT_LE(Difference(drawn, kept, glm::ivec4(0), false), 2) << what;
      // The badge sits at (1400, 700) reference pixels from the bottom left, 200 wide: in the
      // window's pixels from the top left (467..533, 60..127).
      scene.badge->color = glm::vec4(0.2f, 0.2f, 0.9f, 1.0f);
      const ImageRgba changed = frame();
      const glm::ivec4 badge(480, 75, 520, 115);
      EXPECT_GT(Difference(kept, changed, badge, true), 100) << what << ": the change shows at once";
      EXPECT_LE(Difference(kept, changed, glm::ivec4(460, 53, 540, 134), false), 2) << what << ": and nothing else";
      render.Shutdown();
    }
  }
}

TEST(UiLayerWindowTest, KeptPixelsAreTheDrawnOnesAndAChangeShowsTheFrameItHappens) {
  if (std::getenv(kInsideX) != nullptr) {
    CheckInWindow();
    return;
  }
  if (!testsupport::OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (package xvfb)";
  const int status = testsupport::RunSelfUnderXvfb(
      "UiLayerWindowTest.KeptPixelsAreTheDrawnOnesAndAChangeShowsTheFrameItHappens", kInsideX);
  EXPECT_EQ(status, 0) << "the check inside the virtual X server failed (its output is above)";
}

}  // namespace
}  // namespace engine
