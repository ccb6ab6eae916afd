// The coloured pictures of the house ads: a cup of coffee, a radio, a tyre.
#include "game/ui/IconArt.h"

namespace kit::art {
namespace {

// Nearly black at 35 percent opacity, shared by the drop shadows of the three pictures.
const glm::vec4 kAdShadow(0.02f, 0.03f, 0.08f, 0.35f);

}  // namespace

void PaintCoffee(VectorCanvas& c) {
  // Steam, the saucer, the cup with its handle, and the coffee.
  for (float x : {40.0f, 52.0f, 64.0f}) {
    VectorPath steam;
    // The control points pull 7 units to opposite sides, which bends each wisp into an S.
    steam.MoveTo({x, 34}).CubicTo({x - 7, 27}, {x + 7, 20}, {x, 12});
    c.Stroke(steam, Hex(0xFFFFFF, 0.75f), {4.5f});
  }
  const VectorPath saucer = VectorPath::Ellipse({50, 82}, {40, 9});
  c.FillShadow(saucer, {0, 3}, 2.5f, kAdShadow);
  OutlinedFill(c, saucer, VectorPaint::Linear({0, 73}, {0, 91}, Hex(0xFFFFFF), Hex(0xCBD5E1)), Hex(0x475569), 4);
  // Two rings on one radius make an outlined handle: the dark band shows (7 - 3.5) / 2 = 1.75
  // units on either side of the light one. The cup, painted later, covers its left part.
  Ring(c, {78, 55}, 10, 7, Hex(0x475569));
  Ring(c, {78, 55}, 10, 3.5f, Hex(0xF1F5F9));
  VectorPath cup;
  cup.MoveTo({20, 40})
      .LineTo({80, 40})
      .CubicTo({80, 66}, {70, 80}, {50, 80})
      .CubicTo({30, 80}, {20, 66}, {20, 40})
      .Close();
  OutlinedFill(c, cup, VectorPaint::Linear({0, 40}, {0, 80}, Hex(0xFFFFFF), Hex(0xD6DEE8)), Hex(0x475569), 5);
  // The stripe spans x 24 to 76, just inside the cup's sides at this height.
  c.Fill(VectorPath::Rect({24, 52}, {52, 7}), Hex(0xD9480F));
  c.Fill(VectorPath::Ellipse({50, 41}, {28, 5}), VectorPaint::Linear({0, 36}, {0, 46}, Hex(0x7C3F16), Hex(0x3B1D0A)));
}

void PaintRadio(VectorCanvas& c) {
  // The aerial goes first, so that the body covers the round end at its foot.
  Line(c, {{30, 30}, {70, 8}}, 4.5f, Hex(0x334155));
  Disc(c, {70, 8}, 4, Hex(0x334155));
  const VectorPath body = VectorPath::RoundedRect({8, 30}, {84, 58}, 12);
  c.FillShadow(body, {0, 3}, 2.5f, kAdShadow);
  OutlinedFill(c, body, VectorPaint::Linear({0, 30}, {0, 88}, Hex(0xF87171), Hex(0xB91C1C)), Hex(0x7F1D1D), 5);
  // The speaker's grille, the tuning window with its needle, two knobs.
  Disc(c, {33, 60}, 19, Hex(0x7F1D1D));
  Disc(c, {33, 60}, 16, Hex(0x2B2F36));
  for (int y = -2; y <= 2; ++y) {
    for (int x = -2; x <= 2; ++x) {
      // Drops just the four corners of the 5 x 5 grid, where the sum is 8, and leaves 21 holes in
      // a round patch.
      if (x * x + y * y <= 5) Disc(c, {33 + x * 5.5f, 60 + y * 5.5f}, 1.8f, Hex(0x9CA3AF));
    }
  }
  c.Fill(VectorPath::RoundedRect({58, 40}, {28, 14}, 3),
         VectorPaint::Linear({0, 40}, {0, 54}, Hex(0xFEF3C7), Hex(0xFCD34D)));
  // Six marks, at x = 62 to 82, inside a window that spans 58 to 86.
  for (float x = 62; x < 84; x += 4) Line(c, {{x, 42}, {x, 46}}, 1.2f, Hex(0x92400E));
  Line(c, {{71, 41}, {71, 53}}, 2, Hex(0xB91C1C));
  Disc(c, {64, 70}, 6, Hex(0xF1F5F9));
  Disc(c, {80, 70}, 6, Hex(0xF1F5F9));
}

// Discs are stacked from the largest to the smallest, each covering the middle of the one before:
// 45, 30, 24 and the hub of 7.
void PaintTyre(VectorCanvas& c) {
  const glm::vec2 centre(50, 50);
  c.FillShadow(VectorPath::Circle(centre, 44), {0, 3}, 2.5f, kAdShadow);
  Disc(c, centre, 45, Hex(0x111827));
  // The tread, notched round the edge.
  for (int i = 0; i < 24; ++i) {
    // 24 notches of 15 degrees close the circle exactly.
    const float a = static_cast<float>(i) * 15.0f;
    Line(c, {Polar(centre, 38, a), Polar(centre, 45, a)}, 3.5f, Hex(0x374151));
  }
  Disc(c, centre, 30, Hex(0x1F2937));
  Disc(c, centre, 24, VectorPaint::Linear({0, 26}, {0, 74}, Hex(0xF1F5F9), Hex(0x94A3B8)));
  for (int i = 0; i < 5; ++i) {
    // Five spokes 72 degrees apart, the first pointing straight up. The hub, drawn next, hides
    // their inner ends.
    const float a = -90.0f + static_cast<float>(i) * 72.0f;
    Line(c, {Polar(centre, 7, a), Polar(centre, 22, a)}, 6, Hex(0x64748B));
  }
  Disc(c, centre, 7, Hex(0x475569));
  c.Fill(VectorPath::Ellipse({40, 38}, {9, 5}), Hex(0xFFFFFF, 0.5f));
}

}  // namespace kit::art
