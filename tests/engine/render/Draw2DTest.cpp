/*
 * Checks what Draw2D records for a list of drawing calls: how quads are gathered into batches,
 * which ones are left out of the drawing order, and what a cut quad keeps of the whole one. Each
 * test draws a few rectangles with easy numbers and reads back batches, order or vertices, so no
 * picture is compared. The common thread is that saving work must not change the result: a quad
 * may join an earlier batch or be skipped just when nothing visible depends on it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/render/draw2d/Draw2D.h"
#include "engine/render/text/Font.h"
#include "engine/render/text/GlyphAtlas.h"

namespace engine {
namespace {

// One batch as the tables state it, counted in quads; shapes and glyphs are expected with texture
// 0.
struct Expected {
  int mode;
  TextureId texture;
  std::uint32_t quads;
};

// Compares the batches in order. A quad takes 6 indices, two triangles, and each batch has to
// start where the one before it ended. The size assertion returns from this helper before the loop
// could read past a shorter list; the calling test goes on.
void ExpectBatches(const Draw2D& ui, const std::vector<Expected>& expected, const char* what) {
  ASSERT_EQ(ui.Batches().size(), expected.size()) << what;
  std::uint32_t first = 0;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(ui.Batches()[i].mode, expected[i].mode) << what << ", batch " << i;
    EXPECT_EQ(ui.Batches()[i].texture, expected[i].texture) << what << ", batch " << i;
    EXPECT_EQ(ui.Batches()[i].indexCount, 6u * expected[i].quads) << what << ", batch " << i;
    EXPECT_EQ(ui.Batches()[i].firstIndex, first) << what << ", batch " << i;
    // Adds the actual count, so one wrong batch size is not reported again as a wrong start for
    // the batches after it.
    first += ui.Batches()[i].indexCount;
  }
}

TEST(Draw2DTest, AQuadJoinsTheLatestBatchOfItsKindUnlessSomethingDrawnBetweenOverlapsIt) {
  const Font* font = DefaultFont();
  ASSERT_NE(font, nullptr);
  GlyphAtlas atlas;
  struct Case {
    const char* what;
    std::function<void(Draw2D&)> draw;
    std::vector<Expected> expected;
  };
  const Case cases[] = {
      {"kinds and textures in turn, apart",
       [&](Draw2D& ui) {
         // Six calls make four batches, since nothing overlaps. The fill at 300 joins the first
         // one although it is rounded, and the picture at 400 joins the one at 120. "Hi" gives two
         // glyph quads, and texture 9 needs a batch of its own.
         ui.FillRect(Rect{{0, 0}, {100, 50}}, glm::vec4(1.0f));
         ui.TexturedRect(Rect{{0, 120}, {64, 64}}, 7, glm::vec4(1.0f));
         ui.DrawText(*font, atlas, "Hi", TextStyle{}, Rect{{0, 200}, {200, 50}}, glm::vec4(1.0f));
         ui.FillRect(Rect{{0, 300}, {100, 50}}, glm::vec4(1.0f), 10.0f);
         ui.TexturedRect(Rect{{0, 400}, {64, 64}}, 7, glm::vec4(1.0f));
         ui.TexturedRect(Rect{{0, 500}, {64, 64}}, 9, glm::vec4(1.0f));
       },
       {{Draw2D::kShape, 0, 2}, {Draw2D::kTexture, 7, 2}, {Draw2D::kGlyph, 0, 2}, {Draw2D::kTexture, 9, 1}}},
      {"a quad over one of another kind keeps its place",
       [](Draw2D& ui) {
         ui.FillRect(Rect{{0, 0}, {100, 100}}, glm::vec4(1.0f));
         ui.TexturedRect(Rect{{50, 50}, {100, 100}}, 7, glm::vec4(1.0f));
         // This fill spans 120..170 and the picture 50..150. Joined to the first fill, it would be
         // drawn before the picture and end up under it.
         ui.FillRect(Rect{{120, 120}, {50, 50}}, glm::vec4(1.0f));
       },
       {{Draw2D::kShape, 0, 1}, {Draw2D::kTexture, 7, 1}, {Draw2D::kShape, 0, 1}}},
      {"quads that only touch do not overlap",
       [](Draw2D& ui) {
         ui.FillRect(Rect{{0, 0}, {100, 100}}, glm::vec4(1.0f));
         ui.TexturedRect(Rect{{100, 0}, {100, 100}}, 7, glm::vec4(1.0f));
         // The picture ends at x = 200 where this fill starts. They share an edge but no area, so
         // drawing the fill earlier changes nothing.
         ui.FillRect(Rect{{200, 0}, {100, 100}}, glm::vec4(1.0f));
       },
       {{Draw2D::kShape, 0, 2}, {Draw2D::kTexture, 7, 1}}},
      {"empty and invisible quads are dropped",
       [](Draw2D& ui) {
         // One has no width and the other an alpha of 0; neither may leave an empty batch behind.
         ui.FillRect(Rect{{0, 0}, {0, 10}}, glm::vec4(1.0f));
         ui.FillRect(Rect{{0, 0}, {10, 10}}, glm::vec4(1, 1, 1, 0));
         ui.TexturedRect(Rect{{0, 0}, {64, 64}}, 7, glm::vec4(1.0f));
       },
       {{Draw2D::kTexture, 7, 1}}},
  };
  for (const Case& c : cases) {
    Draw2D ui;
    c.draw(ui);
    ExpectBatches(ui, c.expected, c.what);
  }
  // Corner radius is clamped to half the shorter side.
  Draw2D ui;
  ui.FillRect(Rect{{0, 0}, {100, 20}}, glm::vec4(1.0f), 50.0f);
  EXPECT_FLOAT_EQ(ui.Vertices()[0].shape.z, 10.0f);
}

TEST(Draw2DTest, AQuadWhollyUnderALaterOpaqueOneIsLeftOut) {
  // A rectangle is its minimum corner and its size: this one spans 100..300 and `over` spans
  // 50..450 on both axes.
  const Rect under{{100, 100}, {200, 200}};
  const Rect over{{50, 50}, {400, 400}};
  struct Case {
    const char* what;
    std::function<void(Draw2D&)> top;
    bool hidden;
  };
  const Case cases[] = {
      {"an opaque fill", [&](Draw2D& ui) { ui.FillRect(over, glm::vec4(0.2f, 0.3f, 0.4f, 1.0f)); }, true},
      {"a translucent fill", [&](Draw2D& ui) { ui.FillRect(over, glm::vec4(1, 1, 1, 0.9f)); }, false},
      // Rounded by 40, the fill covers 90..410 fully; rounded by 60, only 110..390.
      {"slightly rounded", [&](Draw2D& ui) { ui.FillRect(over, glm::vec4(1.0f), 40.0f); }, true},
      {"rounded into the quad under it", [&](Draw2D& ui) { ui.FillRect(over, glm::vec4(1.0f), 60.0f); }, false},
      {"an opaque texture",
       [&](Draw2D& ui) {
         // The last argument declares the picture opaque; the case below leaves it out and hides
         // nothing.
         ui.TexturedRect(over, 7, glm::vec4(1.0f), 0.0f, {0, 0, 1, 1}, true);
       },
       true},
      {"a texture that may be transparent", [&](Draw2D& ui) { ui.TexturedRect(over, 7, glm::vec4(1.0f)); }, false},
      // Edge pixels are only partly covered: the same rectangle does not hide what is under it.
      {"the same rectangle", [&](Draw2D& ui) { ui.FillRect(under, glm::vec4(1.0f)); }, false},
      {"an opaque fill drawn first", nullptr, false},
  };
  for (const Case& c : cases) {
    Draw2D ui;
    ui.SetScreen({1000, 1000});
    // A case without `top` draws the big fill first, which makes the quad under test number 1
    // instead of 0.
    if (c.top == nullptr) ui.FillRect(over, glm::vec4(1.0f));
    ui.TexturedRect(under, 9, glm::vec4(1.0f));
    if (c.top != nullptr) c.top(ui);
    const std::vector<std::uint32_t>& order = ui.DrawOrder();
    // The order lists quads by their number in drawing sequence, and a hidden one is missing from
    // it. The size check below makes sure that no other quad went missing too.
    EXPECT_EQ(std::find(order.begin(), order.end(), c.top ? 0u : 1u) == order.end(), c.hidden) << c.what;
    EXPECT_EQ(order.size(), c.hidden ? 1u : 2u) << c.what;
  }
  // Quads that fill the window hide the ones under them to its edges; what lies off the window
  // is not drawn at all, and not counted.
  Draw2D window;
  window.SetScreen({1000, 1000});
  window.FillRect(Rect{{0, 0}, {1000, 1000}}, glm::vec4(1.0f));
  // Same rectangle as the fill before it, but here its edges are the window's, so it hides quad 0.
  window.TexturedRect(Rect{{0, 0}, {1000, 1000}}, 5, glm::vec4(1.0f), 0.0f, {0, 0, 1, 1}, true);
  window.FillRect(Rect{{1200, 0}, {100, 100}}, glm::vec4(1, 0, 0, 0.5f));
  window.FillRect(Rect{{900, 900}, {200, 200}}, glm::vec4(1, 0, 0, 0.5f));
  EXPECT_EQ(window.DrawOrder(), (std::vector<std::uint32_t>{1, 3}));
  // The last quad is 200 by 200 from (900, 900), so 100 by 100 of it lies in the window. Pixels
  // drawn twice count twice.
  EXPECT_DOUBLE_EQ(window.DrawnPixels(), 1000.0 * 1000.0 + 100.0 * 100.0);
  // A quad in a corner covers to the window's edges there, and not a pixel further inside.
  Draw2D corner;
  corner.SetScreen({1280, 720});
  corner.FillRect(Rect{{64, 384}, {64, 64}}, glm::vec4(1.0f));
  corner.FillRect(Rect{{0, 0}, {64, 383}}, glm::vec4(1.0f));
  // Reaches up to y = 438. Quad 1 ends at 383 and is hidden, while quad 0 goes up to 448 and
  // sticks out, so it stays.
  corner.FillRect(Rect{{0, 0}, {525, 438}}, glm::vec4(1.0f));
  EXPECT_EQ(corner.DrawOrder(), (std::vector<std::uint32_t>{0, 2}));
}

TEST(Draw2DTest, ACutQuadDrawsTheSamePixelsInsideTheCutAndNoneOutside) {
  Draw2D whole;
  whole.TexturedRect(Rect{{0, 0}, {100, 50}}, 7, glm::vec4(1, 0.5f, 0.25f, 1), 10.0f, {0.0f, 0.2f, 1.0f, 0.8f}, true);
  Draw2D cut;
  // The cut spans x 50..150 and y -10..20, which leaves 50..100 by 0..20 of the whole quad.
  cut.AddClipped(whole, 0, Rect{{50, -10}, {100, 30}});
  cut.AddClipped(whole, 0, Rect{{200, 0}, {10, 10}});  // apart: nothing
  ASSERT_EQ(cut.Quads().size(), 1u);
  const Draw2D::Quad& quad = cut.Quads()[0];
  EXPECT_EQ(quad.rect.min, glm::vec2(50, 0));
  EXPECT_EQ(quad.rect.size, glm::vec2(50, 20));
  EXPECT_EQ(quad.texture, 7u);
  EXPECT_EQ(quad.mode, Draw2D::kTexture);
  // Corners: bottom left, bottom right, top right, top left. Texture v runs down from the top
  // (0.2) to the bottom (0.8); offsets are from the whole quad's centre (50, 25).
  const std::vector<Vertex2D>& v = cut.Vertices();
  EXPECT_NEAR(v[0].uv.x, 0.5f, 1e-6f);
  EXPECT_NEAR(v[0].uv.y, 0.8f, 1e-6f);
  EXPECT_NEAR(v[2].uv.x, 1.0f, 1e-6f);
  // The top of the cut is 20 of 50 up the whole quad, so v is 0.8 - 0.6 * 0.4 = 0.56.
  EXPECT_NEAR(v[2].uv.y, 0.8f - 0.6f * 20.0f / 50.0f, 1e-6f);
  // From the centre (50, 25), the corner (50, 0) is at (0, -25) and (100, 20) at (50, -5).
  // Measured from the cut's own centre, the offsets would no longer fit the whole quad's outline.
  EXPECT_EQ(v[0].local, glm::vec2(0, -25));
  EXPECT_EQ(v[2].local, glm::vec2(50, -5));
  EXPECT_EQ(v[0].shape, whole.Vertices()[0].shape) << "the rounded outline is the whole quad's";
  EXPECT_EQ(v[0].color, whole.Vertices()[0].color);
  // Its cover is what remains of the whole's inside the cut.
  EXPECT_EQ(quad.cover.min, glm::vec2(50, 10));
  // With a radius of 10 the whole quad covers 10..90 by 10..40; the cut leaves 50..90 by 10..20.
  EXPECT_EQ(quad.cover.size, glm::vec2(40, 10));
}

}  // namespace
}  // namespace engine
