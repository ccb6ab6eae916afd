/*
 * Checks a layer that keeps the still parts of a UI in tiles, so that they need not be drawn
 * again. A new or changed tile is live, an unchanged one settles into the layer on the next frame,
 * and after that it is shown from there. The fixture's Frame records the same widgets on each call
 * and hands them to Update; a test steers it through the badge colour and the texture versions,
 * then reads the tile counts, quads and rectangles.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "engine/render/draw2d/Draw2D.h"
#include "engine/render/draw2d/UiLayer.h"

namespace engine {
namespace {

double Area(const std::vector<Rect>& rects) {
  double area = 0.0;
  for (const Rect& r : rects) area += static_cast<double>(r.size.x) * r.size.y;
  return area;
}

// Adds up the overlaps with each rectangle, which is right only while the rectangles do not
// overlap one another, since shared area would count twice. The small tolerance absorbs rounding.
bool Covers(const std::vector<Rect>& rects, const Rect& rect) {
  double inside = 0.0;
  for (const Rect& r : rects) inside += static_cast<double>(r.Intersect(rect).size.x) * r.Intersect(rect).size.y;
  return inside >= static_cast<double>(rect.size.x) * rect.size.y - 1e-3;
}

// A window with two widgets far apart: a panel with a label on it, and a badge.
class UiLayerTest : public ::testing::Test {
 protected:
  static constexpr glm::ivec2 kWindow{300, 200};
  const Rect panel{{10, 10}, {100, 60}};
  const Rect badge{{200, 120}, {40, 40}};
  glm::vec4 badgeColor{1, 0, 0, 1};
  std::map<TextureId, std::uint64_t> versions{{7, 1}};

  // Plays one frame and returns the fixture's own layer by reference. A result held from an
  // earlier call therefore shows the newest state, so it must be checked before the next call.
  const UiLayer& Frame() {
    frame.Clear();
    frame.SetScreen(glm::vec2(kWindow));
    frame.FillRect(panel, glm::vec4(0.2f, 0.2f, 0.3f, 0.8f), 8.0f);
    frame.TexturedRect(Rect{{20, 20}, {30, 30}}, 7, glm::vec4(1.0f));
    frame.FillRect(badge, badgeColor, 20.0f);
    // New pixels in a texture leave the recorded quads identical; the version number from this
    // callback is what reveals them.
    layer.Update(frame, kWindow, [&](TextureId t) { return versions[t]; });
    return layer;
  }

  Draw2D frame;
  UiLayer layer;
};

TEST_F(UiLayerTest, AStillUiIsDrawnThenKeptThenShownFromTheLayerAlone) {
  // First frame: drawn straight; second: drawn and kept; then only shown from the layer.
  const UiLayer& first = Frame();
  EXPECT_GT(first.TileCounts().live, 0);
  EXPECT_FALSE(first.Live().DrawOrder().empty());
  EXPECT_TRUE(first.Settling().Quads().empty());
  // Copied as a number, because the next Frame changes the counts behind first.
  const int covered = first.TileCounts().live;
  const UiLayer& second = Frame();
  EXPECT_EQ(second.TileCounts().settling, covered);
  EXPECT_TRUE(second.Live().Quads().empty());
  EXPECT_TRUE(Covers(second.SettlingRects(), panel));
  EXPECT_TRUE(Covers(second.SettlingRects(), badge));
  for (int i = 0; i < 3; ++i) {
    const UiLayer& kept = Frame();
    EXPECT_EQ(kept.TileCounts().kept, covered);
    EXPECT_TRUE(kept.Live().Quads().empty());
    EXPECT_TRUE(kept.Settling().Quads().empty());
    EXPECT_TRUE(kept.SettlingRects().empty());
    EXPECT_TRUE(Covers(kept.KeptRects(false), panel));
  }
  // Shown and not shown regions tile the window exactly once.
  const UiLayer& kept = Frame();
  std::vector<Rect> all = kept.NotKeptRects();
  for (bool opaque : {true, false}) all.insert(all.end(), kept.KeptRects(opaque).begin(), kept.KeptRects(opaque).end());
  // The areas must add up to 300 * 200 = 60000. Together with the checks below for overlap and for
  // the window's edge, that rules out both gaps and double cover.
  EXPECT_DOUBLE_EQ(Area(all), static_cast<double>(kWindow.x) * kWindow.y);
  for (std::size_t i = 0; i < all.size(); ++i) {
    for (std::size_t j = i + 1; j < all.size(); ++j) EXPECT_FALSE(all[i].Overlaps(all[j])) << i << " " << j;
    EXPECT_LE(all[i].Max().x, static_cast<float>(kWindow.x));
    EXPECT_LE(all[i].Max().y, static_cast<float>(kWindow.y));
  }
}

TEST_F(UiLayerTest, WhatChangesIsDrawnTheFrameItChangesAndOnlyWhereItIs) {
  struct Case {
    const char* what;
    std::function<void()> change;
    Rect where;
  };
  const Case cases[] = {
      {"a colour", [this] { badgeColor = glm::vec4(0, 1, 0, 1); }, badge},
      {"a texture's pixels", [this] { ++versions[7]; }, Rect{{20, 20}, {30, 30}}},
  };
  for (const Case& c : cases) {
    layer = UiLayer{};
    badgeColor = glm::vec4(1, 0, 0, 1);
    // Three frames take the tiles from live through settling to kept, so each case starts from a
    // layer at rest.
    for (int i = 0; i < 3; ++i) Frame();
    ASSERT_EQ(layer.TileCounts().live + layer.TileCounts().settling, 0) << c.what;
    c.change();
    const UiLayer& changed = Frame();
    EXPECT_GT(changed.TileCounts().live, 0) << c.what;
    ASSERT_FALSE(changed.Live().Quads().empty()) << c.what;
    // The live quads are cut to the changed widget's tiles and show its new state.
    Rect drawn = changed.Live().Quads().at(0).rect;
    for (const Draw2D::Quad& q : changed.Live().Quads()) {
      const glm::vec2 lo = glm::min(drawn.min, q.rect.min), hi = glm::max(drawn.Max(), q.rect.Max());
      drawn = Rect{lo, hi - lo};
    }
    EXPECT_TRUE(drawn.Encloses(c.where.Intersect(Rect{{0, 0}, glm::vec2(kWindow)}))) << c.what;
    // Drawing goes by whole tiles, so a widget that starts or ends inside a tile can add up to one
    // tile on either side.
    EXPECT_LE(drawn.size.x, c.where.size.x + 2 * UiLayer::kTile) << c.what << ": only around what changed";
    EXPECT_LE(drawn.size.y, c.where.size.y + 2 * UiLayer::kTile) << c.what;
    // The rest stays shown from the layer, and the change settles like any new picture.
    EXPECT_GT(changed.TileCounts().kept, 0) << c.what;
    EXPECT_GT(Frame().TileCounts().settling, 0) << c.what;
    EXPECT_EQ(Frame().TileCounts().live + layer.TileCounts().settling, 0) << c.what;
  }
  // The changed colour is what the live quads carry.
  badgeColor = glm::vec4(0, 0, 1, 1);
  const UiLayer& blue = Frame();
  bool found = false;
  for (std::size_t v = 0; v < blue.Live().Vertices().size(); ++v)
    found |= blue.Live().Vertices()[v].color == badgeColor;
  EXPECT_TRUE(found);
}

TEST_F(UiLayerTest, OpaqueTilesAreShownWithoutBlending) {
  for (int i = 0; i < 3; ++i) {
    frame.Clear();
    frame.SetScreen(glm::vec2(kWindow));
    frame.FillRect(Rect{{0, 0}, glm::vec2(kWindow)}, glm::vec4(0.1f, 0.1f, 0.1f, 1.0f));
    frame.FillRect(badge, glm::vec4(1, 1, 1, 0.5f), 4.0f);
    // No version callback is passed, as these widgets use no texture.
    layer.Update(frame, kWindow);
  }
  EXPECT_TRUE(layer.NotKeptRects().empty());
  EXPECT_DOUBLE_EQ(Area(layer.KeptRects(true)), static_cast<double>(kWindow.x) * kWindow.y);
  EXPECT_TRUE(layer.KeptRects(false).empty()) << "a translucent badge over an opaque backdrop is opaque";
}

TEST_F(UiLayerTest, ANewWindowSizeOrALostLayerStartsAfresh) {
  for (int i = 0; i < 3; ++i) Frame();
  ASSERT_EQ(layer.TileCounts().live, 0);
  layer.Forget();
  // The draw list is the same as before, so only the forgotten state can make the tiles live
  // again.
  EXPECT_GT(Frame().TileCounts().live, 0);
  for (int i = 0; i < 3; ++i) Frame();
  // frame still holds the last recorded widgets, so the window's width, 320 instead of 300, is the
  // only change.
  layer.Update(frame, {320, 200});
  EXPECT_GT(layer.TileCounts().live, 0);
  EXPECT_EQ(layer.Window(), glm::ivec2(320, 200));
}

}  // namespace
}  // namespace engine
