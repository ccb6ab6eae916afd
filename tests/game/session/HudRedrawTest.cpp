// The level's HUD as a window draws it, without GL: the painter and the kept layer over the
// real "GameScene". A HUD whose values do not change lays no text out, rasterises no glyph and
// draws its texts from the layer; a value that changes is drawn the very frame it changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/draw2d/Draw2D.h"
#include "engine/render/draw2d/UiLayer.h"
#include "engine/render/text/GlyphAtlas.h"
#include "engine/render/ui/UiPainter.h"
#include "engine/ui/Layout.h"
#include "tests/game/session/SessionWorld.h"

namespace {

constexpr glm::ivec2 kScreen{1280, 720};

class HudRedrawTest : public SessionWorld {
 protected:
  void SetUp() override {
    Open(2);
    Game()->StartCar();
    world.RunFor(3.0);  // the HUD is up, the phone call in
    SetExactSpeed(0.0f);
  }
  // One frame of the game, painted and planned.
  void Frame() {
    world.Tick();
    painter.Paint(world, glm::vec2(kScreen), ui, atlas, {});
    layer.Update(ui, kScreen);
  }
  engine::Rect TimeRect() const { return engine::ScreenRect(Countdown()->timerText->GetObject(), glm::vec2(kScreen)); }
  engine::Rect LevelRect() const { return engine::ScreenRect(Ui()->levelNoTxt->GetObject(), glm::vec2(kScreen)); }
  // Glyph pixels inside `rect`: of the whole frame, or of what is drawn anew this frame.
  static double GlyphArea(const engine::Draw2D& draw, const engine::Rect& rect) {
    double area = 0.0;
    for (std::uint32_t q : draw.DrawOrder()) {
      const engine::Draw2D::Quad& quad = draw.Quads()[q];
      if (quad.mode != engine::Draw2D::kGlyph) continue;
      const engine::Rect inside = quad.rect.Intersect(rect);
      area += static_cast<double>(inside.size.x) * inside.size.y;
    }
    return area;
  }
  double DrawnAnew(const engine::Rect& rect) const {
    return GlyphArea(layer.Live(), rect) + GlyphArea(layer.Settling(), rect);
  }
  // The glyph quads of the frame inside `rect`: where they are and what part of the atlas.
  std::vector<std::pair<engine::Rect, glm::vec2>> Glyphs(const engine::Rect& rect) const {
    std::vector<std::pair<engine::Rect, glm::vec2>> glyphs;
    for (std::uint32_t q : ui.DrawOrder()) {
      const engine::Draw2D::Quad& quad = ui.Quads()[q];
      if (quad.mode == engine::Draw2D::kGlyph && quad.rect.Overlaps(rect))
        glyphs.emplace_back(quad.rect, ui.Vertices()[4 * q].uv);
    }
    return glyphs;
  }

  engine::UiPainter painter;
  engine::GlyphAtlas atlas;
  engine::Draw2D ui;
  engine::UiLayer layer;
};

TEST_F(HudRedrawTest, AHudWhoseValuesDoNotChangeDrawsNoNewText) {
  Countdown()->canCount = false;
  for (int i = 0; i < 3; ++i) Frame();  // drawn, then kept
  ASSERT_GT(GlyphArea(ui, TimeRect()), 0.0) << "the time is shown";
  for (int i = 0; i < 30; ++i) {
    Frame();
    EXPECT_EQ(painter.Stats().textLayouts, 0) << "frame " << i;
    EXPECT_EQ(painter.Stats().glyphsRasterized, 0u) << "frame " << i;
    EXPECT_EQ(DrawnAnew(TimeRect()), 0.0) << "frame " << i;
    EXPECT_EQ(DrawnAnew(LevelRect()), 0.0) << "frame " << i;
  }
}

TEST_F(HudRedrawTest, AChangedValueIsDrawnTheFrameItChanges) {
  for (int i = 0; i < 3; ++i) Frame();
  int changes = 0;
  for (int i = 0; i < 150 && changes < 2; ++i) {
    const std::string before = Countdown()->timerText->text;
    const auto glyphsBefore = Glyphs(TimeRect());
    Frame();
    if (Countdown()->timerText->text == before) continue;
    ++changes;
    const std::string now = Countdown()->timerText->text;
    EXPECT_GE(painter.Stats().textLayouts, 1) << now;
    // Every glyph that is new in the time is drawn this very frame; nothing of the level chip.
    int changed = 0;
    for (const auto& glyph : Glyphs(TimeRect())) {
      if (std::find(glyphsBefore.begin(), glyphsBefore.end(), glyph) != glyphsBefore.end()) continue;
      ++changed;
      EXPECT_GE(GlyphArea(layer.Live(), glyph.first), glyph.first.size.x * glyph.first.size.y - 1e-3) << now;
    }
    EXPECT_GE(changed, 1) << before << " to " << now;
    EXPECT_EQ(DrawnAnew(LevelRect()), 0.0);
    // The next frame draws it into the layer, the one after shows it from there.
    Frame();
    EXPECT_EQ(painter.Stats().textLayouts, 0);
    EXPECT_EQ(GlyphArea(layer.Live(), TimeRect()), 0.0);
    EXPECT_GT(GlyphArea(layer.Settling(), TimeRect()), 0.0);
    Frame();
    EXPECT_EQ(DrawnAnew(TimeRect()), 0.0);
  }
  EXPECT_EQ(changes, 2) << "the countdown changes once a second";
}

}  // namespace
