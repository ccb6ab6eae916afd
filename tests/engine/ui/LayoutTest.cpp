/*
 * Checks how a canvas turns a screen size into a scale factor, and how anchors, pivots, offsets
 * and local scale become rectangles. The scale cases call a bare Canvas directly, while the layout
 * tests build small object trees and ask CanvasRect for canvas units or ScreenRect for screen
 * pixels. Rectangles are computed when asked for, so a test can change a scale and query again
 * without running a frame.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Layout.h"

namespace engine {
namespace {

TEST(CanvasScaleTest, BlendsWidthAndHeightInLogSpaceOrFitsTheWholeReference) {
  using Match = Canvas::ScreenMatch;
  struct Case {
    glm::vec2 screen;
    Match mode;
    float match;
    float factor;
  };
  // At 1920x540 the width ratio is 1 and the height ratio 0.5. Halfway between them in log space
  // is 2^-0.5 = 0.7071, where a plain average would give 0.75. Expand at 1280x1024 takes the
  // smaller of 0.667 and 0.948.
  const Case cases[] = {
      {{1920, 1080}, Match::WidthOrHeight, 0.5f, 1.0f},
      {{1280, 720}, Match::WidthOrHeight, 0.5f, 2.0f / 3.0f},
      {{3840, 2160}, Match::WidthOrHeight, 0.0f, 2.0f},
      {{1920, 540}, Match::WidthOrHeight, 0.0f, 1.0f},
      {{1920, 540}, Match::WidthOrHeight, 1.0f, 0.5f},
      {{1920, 540}, Match::WidthOrHeight, 0.5f, 0.70710678f},
      // Expand: the smaller ratio, whatever the match.
      {{1280, 720}, Match::Expand, 0.5f, 2.0f / 3.0f},
      {{1280, 1024}, Match::Expand, 0.5f, 2.0f / 3.0f},
      {{2560, 1080}, Match::Expand, 0.0f, 1.0f},
      {{755, 632}, Match::Expand, 1.0f, 755.0f / 1920.0f},
  };
  for (const Case& c : cases) {
    Canvas canvas;
    canvas.screenMatch = c.mode;
    canvas.matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas.ScaleFactor(c.screen), c.factor, 1e-5)
        << c.screen.x << "x" << c.screen.y << (c.mode == Match::Expand ? " expand" : " match ") << c.match;
  }
}

class LayoutTest : public ::testing::Test {
 protected:
  World world;
  Object& canvas = world.CreateObject("canvas");
  glm::vec2 screen{1280, 720};  // canvas space is 1920x1080 at match 0.5

  void SetUp() override { canvas.AddComponent<Canvas>(); }
  Object& Element(Object& parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 position,
                  glm::vec2 size) {
    Object& object = world.CreateObject("e");
    object.SetParent(&parent);
    auto& rt = object.AddComponent<RectTransform>();
    rt.anchorMin = anchorMin;
    rt.anchorMax = anchorMax;
    rt.pivot = pivot;
    rt.anchoredPosition = position;
    // The size is added to the span between the anchors: with equal anchors it is the size itself,
    // with stretched anchors a negative value is an inset.
    rt.sizeDelta = size;
    return object;
  }
};

TEST_F(LayoutTest, AnchorsPivotAndPositionPlaceTheRect) {
  // Top-right corner, pivot at its own top right, 20 px in from each edge.
  Object& corner = Element(canvas, {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {300, 250});
  Rect r = CanvasRect(corner, screen);
  EXPECT_NEAR(r.min.x, 1920 - 20 - 300, 1e-3);
  EXPECT_NEAR(r.min.y, 1080 - 20 - 250, 1e-3);
  EXPECT_NEAR(r.size.x, 300, 1e-3);

  // Stretched over the parent with a 10 px inset; a child centred inside it.
  Object& panel = Element(canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
  Object& child = Element(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50});
  r = CanvasRect(panel, screen);
  // The panel is 1920 - 20 = 1900 wide and centred, which leaves 10 on each side; its height is
  // 1080 - 20 = 1060.
  EXPECT_NEAR(r.min.x, 10, 1e-3);
  EXPECT_NEAR(r.size.y, 1060, 1e-3);
  r = CanvasRect(child, screen);
  EXPECT_NEAR(r.Center().x, 960, 1e-3);
  EXPECT_NEAR(r.Center().y, 540, 1e-3);

  // Screen pixels follow the canvas scale.
  const Rect px = ScreenRect(child, screen);
  EXPECT_NEAR(px.size.x, 100.0f * 2.0f / 3.0f, 1e-3);
}

TEST_F(LayoutTest, ScaleShrinksAroundThePivotAndReachesChildren) {
  Object& panel = Element(canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {400, 200});
  Object& button = Element(panel, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {100, 50});
  panel.transform.localScale = {0.5f, 1.0f, 1.0f};
  Rect r = CanvasRect(panel, screen);
  EXPECT_NEAR(r.min.x, 960, 1e-3) << "pivot at the left edge stays put";
  EXPECT_NEAR(r.size.x, 200, 1e-3);
  r = CanvasRect(button, screen);
  // The button's offset of 100 is halved along with its width, because both are measured in the
  // scaled space of the panel.
  EXPECT_NEAR(r.min.x, 960 + 50, 1e-3);
  EXPECT_NEAR(r.size.x, 50, 1e-3);
  panel.transform.localScale = {0, 1, 0};
  // With no width left the rectangle must not even contain its own centre, so a panel scaled to
  // zero cannot be hit.
  EXPECT_FALSE(CanvasRect(button, screen).Contains(CanvasRect(button, screen).Center()));
}

}  // namespace
}  // namespace engine
