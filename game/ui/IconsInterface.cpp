// Glyphs of the pages and menus.
#include "game/ui/IconArt.h"

namespace kit::art {

// The bars mirror each other about x = 50: 26 to 43 and 57 to 74.
void PaintPause(VectorCanvas& c) {
  c.Fill(VectorPath::RoundedRect({26, 20}, {17, 60}, 5), kInk);
  c.Fill(VectorPath::RoundedRect({57, 20}, {17, 60}, 5), kInk);
}

void PaintPlay(VectorCanvas& c) { c.Fill(VectorPath::RoundedPolygon({{30, 17}, {83, 50}, {30, 83}}, 9), kInk); }

void PaintHome(VectorCanvas& c) {
  c.Fill(VectorPath::RoundedRect({64, 18}, {11, 26}, 2), kInk);  // chimney
  c.Fill(VectorPath::RoundedPolygon({{50, 18}, {78, 42}, {78, 86}, {22, 86}, {22, 42}}, 5), kInk);
  Line(c, {{11, 50}, {50, 16}, {89, 50}}, 11);
  // The cut runs to y = 100, past the wall's foot at 86, so the door is open at the bottom and its
  // lower rounded corners fall outside the house.
  Cut(c, VectorPath::RoundedRect({41, 60}, {18, 40}, 4));  // the door
}

void PaintRetry(VectorCanvas& c) {
  // A loop turning clockwise, its arrowhead at the top right.
  const glm::vec2 center(50, 52);
  // The sweep is 262 degrees, which leaves a gap of 98 for the arrowhead.
  const float radius = 30, start = 30, end = 292;
  ArcLine(c, center, radius, start, end, 11);
  const glm::vec2 head = Polar(center, radius, end), out = glm::normalize(head - center);
  // The derivative of Polar by its angle, already of unit length; at 292 degrees it points right
  // and slightly down.
  const glm::vec2 along(-std::sin(Rad(end)), std::cos(Rad(end)));  // the way the loop turns
  // The tip lies 17 units ahead of the arc's end; the base lies 3 behind it and 15 to either side
  // of the line.
  c.Fill(VectorPath::RoundedPolygon(
             {head + along * 17.0f, head + out * 15.0f - along * 3.0f, head - out * 15.0f - along * 3.0f}, 3),
         kInk);
}

void PaintArrowRight(VectorCanvas& c) {
  // The shaft stops 2 units short of the tip, so its round cap stays within the head.
  Line(c, {{18, 50}, {78, 50}}, 12);
  Line(c, {{52, 24}, {80, 50}, {52, 76}}, 12);
}

// PaintArrowRight with each x replaced by 100 - x.
void PaintArrowLeft(VectorCanvas& c) {
  Line(c, {{82, 50}, {22, 50}}, 12);
  Line(c, {{48, 24}, {20, 50}, {48, 76}}, 12);
}

void PaintClose(VectorCanvas& c) {
  Line(c, {{26, 26}, {74, 74}}, 13);
  Line(c, {{74, 26}, {26, 74}}, 13);
}

void PaintSettings(VectorCanvas& c) {
  // Eight teeth around a ring; the hole is cut with the even-odd rule.
  const glm::vec2 center(50, 50);
  std::vector<glm::vec2> outline;
  constexpr int kTeeth = 8;
  for (int i = 0; i < kTeeth; ++i) {
    // Teeth stand 45 degrees apart, and each adds five points: two in the valley, two on the
    // crown, one back down. The valley's far end, a + 22.5, is the next tooth's first point: 0 +
    // 22.5 = 45 - 22.5.
    const float a = static_cast<float>(i) * 360.0f / kTeeth;
    outline.push_back(Polar(center, 33, a - 22.5f));
    outline.push_back(Polar(center, 33, a - 13.5f));
    outline.push_back(Polar(center, 45, a - 8.5f));
    outline.push_back(Polar(center, 45, a + 8.5f));
    outline.push_back(Polar(center, 33, a + 13.5f));
  }
  VectorPath gear = VectorPath::RoundedPolygon(outline, 2.5f);
  gear.Append(VectorPath::Circle(center, 14));
  c.Fill(gear, kInk, FillRule::EvenOdd);
}

namespace {

void Speaker(VectorCanvas& c) {
  c.Fill(VectorPath::RoundedPolygon({{12, 37}, {29, 37}, {50, 18}, {50, 82}, {29, 63}, {12, 63}}, 4), kInk);
}

void Note(VectorCanvas& c) {
  // Two beamed notes, heads tilted.
  for (glm::vec2 head : {glm::vec2(31, 74), glm::vec2(71, 66)}) {
    c.Save();
    c.Translate(head);
    // Turning after the move tilts each head about its own centre.
    c.Rotate(Rad(-22));
    c.Fill(VectorPath::Ellipse({0, 0}, {13, 9.5f}), kInk);
    c.Restore();
  }
  // Butt caps and tops inside the beam keep the stems from poking through: this one ends at y =
  // 28, where the beam spans about 21 to 35.
  Line(c, {{41, 71}, {41, 28}}, 7, kInk, LineCap::Butt);
  Line(c, {{81, 63}, {81, 18}}, 7, kInk, LineCap::Butt);
  // Runs from x 37.5 to 84.5, the outer edges of the two 7-wide stems at 41 and 81.
  c.Fill(VectorPath::Polygon({{37.5f, 22}, {84.5f, 11}, {84.5f, 25}, {37.5f, 36}}), kInk);
}

// Call it after the glyph, since the cut erases only what is already painted. It leaves 6.5 clear
// units on both sides of the line.
void Slash(VectorCanvas& c) {
  CutLine(c, {{14, 14}, {86, 86}}, 22);
  Line(c, {{16, 16}, {84, 84}}, 9);
}

}  // namespace

void PaintSoundOn(VectorCanvas& c) {
  Speaker(c);
  // Both waves are centred on the speaker's mouth, so they spread evenly.
  ArcLine(c, {50, 50}, 15, -48, 48, 8);
  ArcLine(c, {50, 50}, 30, -50, 50, 8);
}

void PaintSoundOff(VectorCanvas& c) {
  Speaker(c);
  // The cross takes the place of the waves, so no cut is needed.
  Line(c, {{64, 38}, {86, 62}}, 9);
  Line(c, {{86, 38}, {64, 62}}, 9);
}

void PaintMusicOn(VectorCanvas& c) { Note(c); }

void PaintMusicOff(VectorCanvas& c) {
  Note(c);
  Slash(c);
}

void PaintLanguage(VectorCanvas& c) {
  const glm::vec2 center(50, 50);
  Ring(c, center, 38, 7);
  c.Stroke(VectorPath::Ellipse(center, {15, 38}), kInk, {6});
  Line(c, {{13, 50}, {87, 50}}, 6);
  // Half the chord of a circle of radius 38 at 20 units from its centre: the root of 1044, about
  // 32.3. The parallels thus run from x 17.7 to 82.3 and end on the ring.
  const float half = std::sqrt(38.0f * 38.0f - 20.0f * 20.0f);
  Line(c, {{50 - half, 30}, {50 + half, 30}}, 5);
  Line(c, {{50 - half, 70}, {50 + half, 70}}, 5);
}

void PaintLock(VectorCanvas& c) {
  VectorPath shackle;
  // The legs reach y = 50, below the body's top at 45, so the body hides their flat ends.
  shackle.MoveTo({32, 50}).LineTo({32, 38}).ArcTo({50, 38}, 18, Rad(180), Rad(360)).LineTo({68, 50});
  c.Stroke(shackle, kInk, {10, LineCap::Butt});
  c.Fill(VectorPath::RoundedRect({20, 45}, {60, 43}, 9), kInk);
  Cut(c, VectorPath::Circle({50, 61}, 6.5f));
  // Starts at the centre of the round cut above, so that the two merge into one keyhole.
  Cut(c, VectorPath::RoundedRect({46.5f, 61}, {7, 15}, 2.5f));
}

void PaintCheck(VectorCanvas& c) { Line(c, {{20, 52}, {41, 73}, {81, 29}}, 14); }

void PaintPower(VectorCanvas& c) {
  // A sweep of 290 degrees leaves a gap of 70 centred on the top, where the bar stands.
  ArcLine(c, {50, 54}, 30, -55, 235, 10);
  Line(c, {{50, 13}, {50, 48}}, 10);
}

void PaintStop(VectorCanvas& c) { c.Fill(VectorPath::RoundedRect({22, 22}, {56, 56}, 9), kInk); }

void PaintExit(VectorCanvas& c) {
  // The frame is left open on the right between y 30 and 70, where the arrow passes through.
  Line(c, {{56, 30}, {56, 14}, {16, 14}, {16, 86}, {56, 86}, {56, 70}}, 8);
  Line(c, {{34, 50}, {84, 50}}, 9);
  Line(c, {{70, 35}, {86, 50}, {70, 65}}, 9);
}

void PaintVideo(VectorCanvas& c) {
  c.Fill(VectorPath::RoundedRect({8, 20}, {84, 60}, 12), kInk);
  Cut(c, VectorPath::RoundedPolygon({{40, 35}, {65, 50}, {40, 65}}, 4));
}

void PaintMore(VectorCanvas& c) {
  // Tiles of 30 at 16 and 54 leave a gap of 8 between them and equal margins of 16.
  for (glm::vec2 at : {glm::vec2(16, 16), glm::vec2(54, 16), glm::vec2(16, 54), glm::vec2(54, 54)}) {
    c.Fill(VectorPath::RoundedRect(at, {30, 30}, 8), kInk);
  }
}

// Ten points 36 degrees apart alternate between radius 44 and 19, starting with the tip at the
// top. The centre is at y = 54 because a five-pointed star reaches less far down than up: it spans
// 10 to about 89.6.
void PaintRate(VectorCanvas& c) {
  c.Fill(VectorPath::RoundedPolygon(
             [] {
               std::vector<glm::vec2> points;
               for (int i = 0; i < 10; ++i)
                 points.push_back(Polar({50, 54}, i % 2 == 0 ? 44.0f : 19.0f, -90.0f + 36.0f * i));
               return points;
             }(),
             4),
         kInk);
}

}  // namespace kit::art
