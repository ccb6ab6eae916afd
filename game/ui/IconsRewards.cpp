// The coloured icons: rewards, money, the taxi and the pedals.
#include "game/ui/IconArt.h"

namespace kit::art {
namespace {

// Near-black navy at 35% opacity, shared by the shadows under these icons.
const glm::vec4 kShadow(0.02f, 0.03f, 0.08f, 0.35f);

// Ten points, 36 degrees apart, alternate between radius 45 (tips) and 21.5 (notches), starting at
// -90 degrees so that a tip points straight up. The centre is at y 53 rather than 50 because a
// five-pointed star reaches less far down than up: the top tip is at 8 and the two lower ones near
// 89.4, before rounding.
VectorPath StarShape() {
  std::vector<glm::vec2> points;
  for (int i = 0; i < 10; ++i) points.push_back(Polar({50, 53}, i % 2 == 0 ? 45.0f : 21.5f, -90.0f + 36.0f * i));
  return VectorPath::RoundedPolygon(points, 5);
}

// A "$" drawn with two half-turn arcs and a bar.
void Dollar(VectorCanvas& c, glm::vec2 center, float height, float width, const VectorPaint& paint) {
  // The S is two circles of radius r stacked so that they touch at `center`. It reaches 2r, or
  // 0.38 of the height, each way, while the bar reaches 0.5, so the bar shows above and below it.
  const float r = height * 0.19f;
  VectorPath s;
  // The upper arc ends at -270 degrees, the bottom of its circle, and the lower one starts at -90,
  // the top of its own. Both points are `center`, so the stroke runs on without a gap; changing
  // either angle breaks the join.
  s.ArcTo(center + glm::vec2(0, -r), r, Rad(-20), Rad(-270));
  s.ArcTo(center + glm::vec2(0, r), r, Rad(-90), Rad(160));
  c.Stroke(s, paint, {width});
  Line(c, {center + glm::vec2(0, -height * 0.5f), center + glm::vec2(0, height * 0.5f)}, width * 0.8f, paint);
}

void Pedal(VectorCanvas& c, glm::vec2 min, glm::vec2 size, int grooves) {
  const VectorPath plate = VectorPath::RoundedRect(min, size, 11);
  c.FillShadow(plate, {0, 3}, 2.5f, kShadow);
  OutlinedFill(c, plate, VectorPaint::Linear(min, min + glm::vec2(0, size.y), Hex(0xF1F4F8), Hex(0x98A3B3)),
               Hex(0x3A4252), 6);
  // Rubber grooves.
  const float top = min.y + 12, step = (size.y - 24) / static_cast<float>(grooves - 1);
  // The first and last grooves lie 12 units inside the plate, with the rest spaced evenly. The gas
  // pedal is 88 high with 7 grooves: 64 / 6 gives steps of about 10.7, from y 17 to 81. The step
  // divides by `grooves - 1`, so at least two are needed.
  for (int i = 0; i < grooves; ++i) {
    const float y = top + step * static_cast<float>(i);
    Line(c, {{min.x + 10, y}, {min.x + size.x - 10, y}}, 5, Hex(0x2B313D, 0.85f));
    Line(c, {{min.x + 10, y + 2.5f}, {min.x + size.x - 10, y + 2.5f}}, 1.5f, Hex(0xFFFFFF, 0.5f));
  }
}

}  // namespace

void PaintStar(VectorCanvas& c) {
  const VectorPath star = StarShape();
  c.FillShadow(star, {0, 3}, 2.5f, kShadow);
  OutlinedFill(c, star, VectorPaint::Linear({0, 10}, {0, 92}, Hex(0xFFEA7A), Hex(0xF59E0B)), Hex(0xB45309), 6);
  // The highlight fills the star shape again with a gradient that fades to nothing 34 units from
  // its upper left, so it cannot spill past the outline.
  c.Fill(star, VectorPaint::Radial({38, 34}, 34, Hex(0xFFFFFF, 0.55f), Hex(0xFFFFFF, 0.0f)));
}

// Uses the same StarShape as the filled star, so one can replace the other in place. It has no
// shadow and a translucent fill, which makes it read as a hollow.
void PaintStarEmpty(VectorCanvas& c) {
  const VectorPath star = StarShape();
  OutlinedFill(c, star, VectorPaint::Linear({0, 10}, {0, 92}, Hex(0x0A1128, 0.75f), Hex(0x1B2750, 0.75f)),
               Hex(0x7F90C4, 0.9f), 5);
}

void PaintCoin(VectorCanvas& c) {
  const glm::vec2 center(50, 50);
  c.FillShadow(VectorPath::Circle(center, 44), {0, 3}, 2.5f, kShadow);
  // The discs go from large to small, each leaving a rim of the one before: 45 over 42 shows 3
  // units of dark edge. The inner disc's gradient runs the other way, dark at the top, so the face
  // looks sunken.
  Disc(c, center, 45, Hex(0xA15C00));
  Disc(c, center, 42, VectorPaint::Linear({0, 8}, {0, 92}, Hex(0xFFE58A), Hex(0xF29E0C)));
  Disc(c, center, 33, VectorPaint::Linear({0, 17}, {0, 83}, Hex(0xF0A212), Hex(0xFFD960)));
  Ring(c, center, 33, 2.5f, Hex(0xB86A00, 0.8f));
  Dollar(c, center, 44, 7, Hex(0xA15C00));
  c.Fill(VectorPath::Ellipse({36, 30}, {14, 8}), Hex(0xFFFFFF, 0.45f));
}

void PaintCash(VectorCanvas& c) {
  const auto note = [&](float degrees, glm::vec4 top, glm::vec4 bottom) {
    // Save and Restore keep each note's turn to itself; without them the second note would be
    // turned by -12 + 4 = -8 degrees.
    c.Save();
    // Moving to (50, 50), turning and moving back makes the note turn about its own middle, since
    // the body spans 8 to 92 across and 25 to 75 down.
    c.Translate({50, 50});
    c.Rotate(Rad(degrees));
    c.Translate({-50, -50});
    const VectorPath body = VectorPath::RoundedRect({8, 25}, {84, 50}, 7);
    c.FillShadow(body, {0, 3}, 2.5f, kShadow);
    OutlinedFill(c, body, VectorPaint::Linear({0, 25}, {0, 75}, top, bottom), Hex(0x166534), 5);
    c.Stroke(VectorPath::RoundedRect({15, 32}, {70, 36}, 4), Hex(0xDCFCE7, 0.7f), {2.5f});
    Disc(c, {50, 50}, 13, Hex(0xBBF7D0));
    Dollar(c, {50, 50}, 20, 4, Hex(0x166534));
    Disc(c, {24, 50}, 4, Hex(0xBBF7D0, 0.8f));
    Disc(c, {76, 50}, 4, Hex(0xBBF7D0, 0.8f));
    c.Restore();
  };
  // The darker note goes first, so the lighter one covers it and only its edges stick out.
  note(-12, Hex(0x4ADE80), Hex(0x15803D));
  note(4, Hex(0x6EE7A0), Hex(0x22A355));
}

void PaintTaxi(VectorCanvas& c) {
  // Side view, facing right.
  const VectorPath body = VectorPath::RoundedPolygon(
      {{5, 72}, {5, 55}, {14, 49}, {27, 47}, {37, 29}, {64, 29}, {76, 47}, {90, 50}, {96, 57}, {96, 72}}, 5);
  c.FillShadow(body, {0, 3}, 2.0f, kShadow);
  // Painted before the body: the sign ends at y 30 and the roof starts at 29, so the body hides
  // the sign's lower edge.
  c.Fill(VectorPath::RoundedRect({42, 20}, {17, 10}, 3), Hex(0x1F2937));  // roof sign
  c.Fill(VectorPath::RoundedRect({44, 21.5f}, {13, 6}, 2), Hex(0xFFF3B0));
  OutlinedFill(c, body, VectorPaint::Linear({0, 29}, {0, 72}, Hex(0xFFE15A), Hex(0xF2A900)), Hex(0x1F2937), 4);
  // Windows and the pillar between them.
  c.Fill(VectorPath::RoundedPolygon({{30, 47}, {39, 33}, {49, 33}, {49, 47}}, 2),
         VectorPaint::Linear({0, 33}, {0, 47}, Hex(0xBFE3FF), Hex(0x3B6FB6)));
  c.Fill(VectorPath::RoundedPolygon({{53, 47}, {53, 33}, {62, 33}, {71, 47}}, 2),
         VectorPaint::Linear({0, 33}, {0, 47}, Hex(0xBFE3FF), Hex(0x3B6FB6)));
  // The chequered band along the side.
  for (int i = 0; i < 12; ++i) {
    // Squares 6.5 wide alternate between the rows at y 55 and 59. Twelve of them run from x 10 to
    // 88, where the headlight begins.
    const float x = 10 + 6.5f * static_cast<float>(i);
    c.Fill(VectorPath::Rect({x, i % 2 == 0 ? 55.0f : 59.0f}, {6.5f, 4}), Hex(0x1F2937));
  }
  c.Fill(VectorPath::RoundedRect({88, 53}, {7, 5}, 2), Hex(0xFFFBEB));    // headlight
  c.Fill(VectorPath::RoundedRect({5, 55}, {4, 6}, 1.5f), Hex(0xEF4444));  // tail light
  // The wheels are centred on the body's bottom edge, y 72, and come last so that they cover it
  // and part of the chequered band.
  for (float x : {27.0f, 75.0f}) {
    Disc(c, {x, 72}, 14, Hex(0x1F2937));
    Disc(c, {x, 72}, 10.5f, Hex(0x111827));
    Disc(c, {x, 72}, 5.5f, VectorPaint::Linear({0, 66}, {0, 78}, Hex(0xE5E7EB), Hex(0x9CA3AF)));
  }
}

void PaintTrophy(VectorCanvas& c) {
  // The gradient spans the whole trophy, so cup and stem take their shades from one continuous
  // sweep.
  const VectorPaint gold = VectorPaint::Linear({0, 10}, {0, 90}, Hex(0xFFE27A), Hex(0xE08A00));
  const glm::vec4 edge = Hex(0x9A5200);
  VectorPath cup;
  cup.MoveTo({24, 12}).LineTo({76, 12}).LineTo({76, 28}).CubicTo({76, 50}, {64, 61}, {50, 62});
  cup.CubicTo({36, 61}, {24, 50}, {24, 28}).Close();
  c.FillShadow(cup, {0, 3}, 2.5f, kShadow);
  // The handles are centred on the cup's sides, x 24 and 76. A 10-wide dark arc under a 5-wide
  // gold one leaves a 2.5-unit edge on both sides, and the cup, painted later, covers whatever
  // falls inside it.
  for (float side : {-1.0f, 1.0f}) {
    const glm::vec2 center(50 + side * 26, 30);
    ArcLine(c, center, 11, side < 0 ? 100.0f : -100.0f, side < 0 ? 260.0f : 80.0f, 10, edge);
    ArcLine(c, center, 11, side < 0 ? 100.0f : -100.0f, side < 0 ? 260.0f : 80.0f, 5, Hex(0xF6B73C));
  }
  const VectorPath stem = VectorPath::RoundedRect({44, 58}, {12, 18}, 2);
  const VectorPath base = VectorPath::RoundedRect({28, 74}, {44, 15}, 4);
  // The stem spans y 58 to 76, overlapping the cup's bottom at 62 and the base's top at 74. It is
  // painted before both, so its ends stay hidden.
  OutlinedFill(c, stem, gold, edge, 5);
  OutlinedFill(c, base, VectorPaint::Linear({0, 74}, {0, 89}, Hex(0x7C4A21), Hex(0x4A2A12)), Hex(0x2E1A0B), 4);
  c.Fill(VectorPath::RoundedRect({38, 79}, {24, 5}, 2), Hex(0xFFD766));
  OutlinedFill(c, cup, gold, edge, 5);
  c.Fill(VectorPath::Star({50, 34}, 12, 5.5f, 5, Rad(-90)), Hex(0xFFF4C2));
  c.Fill(VectorPath::Ellipse({36, 24}, {6, 9}), Hex(0xFFFFFF, 0.35f));
}

void PaintGasPedal(VectorCanvas& c) { Pedal(c, {28, 5}, {44, 88}, 7); }

void PaintBrakePedal(VectorCanvas& c) { Pedal(c, {10, 24}, {80, 64}, 5); }

void PaintGift(VectorCanvas& c) {
  const VectorPaint red = VectorPaint::Linear({0, 40}, {0, 90}, Hex(0xFF6B7F), Hex(0xD1283F));
  const glm::vec4 edge = Hex(0x7F1423);
  const glm::vec4 ribbon = Hex(0xFFD23F);
  // The bow: two loops and a knot.
  for (float side : {-1.0f, 1.0f}) {
    c.Save();
    // Moving first and turning second tilts each loop about its own middle, and `side` mirrors
    // both the place and the tilt.
    c.Translate({50 + side * 14, 21});
    c.Rotate(Rad(side * 25));
    OutlinedFill(c, VectorPath::Ellipse({0, 0}, {15, 10}), ribbon, Hex(0x9A6B00), 5);
    c.Fill(VectorPath::Ellipse({0, 0}, {6, 3}), Hex(0xC98A00));
    c.Restore();
  }
  const VectorPath box = VectorPath::RoundedRect({16, 46}, {68, 44}, 5);
  const VectorPath lid = VectorPath::RoundedRect({10, 32}, {80, 17}, 5);
  c.FillShadow(box, {0, 3}, 2.5f, kShadow);
  OutlinedFill(c, box, red, edge, 5);
  OutlinedFill(c, lid, VectorPaint::Linear({0, 32}, {0, 49}, Hex(0xFF8A9A), Hex(0xE0364D)), edge, 5);
  // One strip from the lid's top, 32, to the box's bottom, 90, so it must follow both. The darker
  // band at y 49 then marks the shade under the lid's edge.
  c.Fill(VectorPath::Rect({43, 32}, {14, 58}), ribbon);
  c.Fill(VectorPath::Rect({43, 49}, {14, 3}), Hex(0xC98A00, 0.6f));
  // The knot comes last to hide where the two loops meet at x 50.
  OutlinedFill(c, VectorPath::RoundedRect({43, 18}, {14, 13}, 4), ribbon, Hex(0x9A6B00), 4);
}

}  // namespace kit::art
