// Glyphs of the driving screen and its calls.
#include "game/ui/IconArt.h"

namespace kit::art {
namespace {

// A handset from the top left (ear) to the bottom right (mouth), its handle bowing towards the
// bottom left; the cups at both ends are turned along the handle, towards the face.
void Handset(VectorCanvas& c) {
  // The handle is an arc round a point at the upper right, which is why it bows to the lower left.
  // It runs from about (71, 69) at 100 degrees to (31, 29) at 170.
  const glm::vec2 center(80, 20);
  const float radius = 50;
  ArcLine(c, center, radius, 100, 170, 14);
  // Each cup sits 3 degrees beyond an end of the arc and 5 units nearer its centre. The origin is
  // moved there before turning, so the cup turns in place; the added 90 degrees lay its long side
  // along the handle.
  for (float angle : {97.0f, 173.0f}) {
    c.Save();
    c.Translate(Polar(center, radius - 5, angle));
    c.Rotate(Rad(angle + 90));
    c.Fill(VectorPath::RoundedRect({-15, -11}, {30, 22}, 9), kInk);
    c.Restore();
  }
}

}  // namespace

void PaintPhone(VectorCanvas& c) { Handset(c); }

// The handset is shrunk and shifted to free the upper right corner: (80, 20) moves to (72.8,
// 31.2). The ringing arcs come after Restore and so use plain box units.
void PaintPhoneRinging(VectorCanvas& c) {
  c.Save();
  c.Translate({4, 14});
  c.Scale(0.86f);
  Handset(c);
  c.Restore();
  ArcLine(c, {64, 38}, 15, -85, -5, 7);
  ArcLine(c, {64, 38}, 28, -85, -5, 7);
}

void PaintHorn(VectorCanvas& c) {
  // A bulb horn: rubber bulb, short neck, flared bell.
  c.Fill(VectorPath::Ellipse({21, 50}, {15, 18}), kInk);
  c.Fill(VectorPath::RoundedRect({30, 45}, {20, 10}, 3), kInk);
  VectorPath bell;
  // The bell widens from 10 units at the neck to 60 at the mouth.
  bell.MoveTo({46, 45}).QuadTo({66, 42}, {84, 20}).LineTo({84, 80}).QuadTo({66, 58}, {46, 55}).Close();
  c.Fill(bell, kInk);
  // Its vertical radius of 30 matches the mouth, y 20 to 80, and rounds the flat end.
  c.Fill(VectorPath::Ellipse({84, 50}, {7, 30}), kInk);
}

void PaintFuel(VectorCanvas& c) {
  c.Fill(VectorPath::RoundedRect({16, 14}, {44, 72}, 7), kInk);
  c.Fill(VectorPath::RoundedRect({10, 80}, {56, 9}, 3), kInk);
  // Cut after the body is filled; 8 units of body remain to the left and right of the window.
  Cut(c, VectorPath::RoundedRect({24, 23}, {28, 20}, 3));
  // The hose down to the nozzle hanging on the side.
  Line(c, {{60, 30}, {72, 30}, {80, 38}, {80, 66}}, 6);
  // Starts where the line above ended and has the same width, so the hose shows no step.
  c.Stroke(VectorPath().MoveTo({80, 66}).QuadTo({80, 76}, {72, 76}).LineTo({67, 76}), kInk, {6});
  c.Fill(VectorPath::RoundedRect({74, 24}, {13, 20}, 4), kInk);
}

void PaintSpeedometer(VectorCanvas& c) {
  const glm::vec2 center(50, 57);
  // A sweep of 260 degrees, open at the bottom. The ticks lie evenly about 270, the top: 150 pairs
  // with 390, and 205 with 335.
  ArcLine(c, center, 38, 140, 400, 9);
  for (float angle : {150.0f, 205.0f, 270.0f, 335.0f, 390.0f}) {
    Line(c, {Polar(center, 22, angle), Polar(center, 27, angle)}, 6);
  }
  Line(c, {center, Polar(center, 30, -38)}, 8);
  Disc(c, center, 8);
}

void PaintStopwatch(VectorCanvas& c) {
  const glm::vec2 center(50, 58);
  Ring(c, center, 31, 8);
  c.Fill(VectorPath::RoundedRect({39, 8}, {22, 9}, 3), kInk);
  // The stem reaches down to y = 26, into the ring whose outer edge is at 58 - 35 = 23, so no gap
  // shows.
  c.Fill(VectorPath::Rect({45.5f, 15}, {9, 11}), kInk);
  Line(c, {Polar(center, 36, -45), Polar(center, 44, -45)}, 9);
  // From straight up to 30 degrees below the right: 120 degrees, a third of the dial.
  c.Fill(VectorPath::Pie(center, 20, Rad(-90), Rad(30)), kInk);
  Disc(c, center, 5);
}

void PaintPerson(VectorCanvas& c) {
  Disc(c, {50, 28}, 16);
  VectorPath body;
  // From 180 to 360 the arc passes over the top, giving shoulders at 90 - 38 = 52, which is 8
  // units below the head. Close draws the flat base.
  body.ArcTo({50, 90}, glm::vec2(34, 38), Rad(180), Rad(360));
  c.Fill(body.Close(), kInk);
}

void PaintMapPin(VectorCanvas& c) {
  const glm::vec2 center(50, 38), tip(50, 93);
  const float radius = 29;
  // Centre, tangent point and tip form a right triangle, so the cosine is radius over distance: 29
  // / 55 gives about 58.2 degrees. The arc then runs from 148.2 to 391.8. The tip must stay
  // outside the circle, or acos has no result.
  const float spread = std::acos(radius / glm::length(tip - center)) * 180.0f / std::numbers::pi_v<float>;
  // The round head turns into two tangents that meet at the tip.
  VectorPath pin = VectorPath().ArcTo(center, radius, Rad(90 + spread), Rad(450 - spread)).LineTo(tip).Close();
  // Under the even-odd rule this inner circle becomes a hole, whichever way it is wound.
  pin.Append(VectorPath::Circle(center, 11));
  c.Fill(pin, kInk, FillRule::EvenOdd);
}

void PaintPointingHand(VectorCanvas& c) {
  // A white glove pointing up, outlined so that it reads over any picture.
  const glm::vec4 outline = Hex(0x141B33);
  const glm::vec4 glove = Hex(0xFFFFFF);
  c.Save();
  // The last call acts on the points first: the hand is moved so that (50, 52) is the origin,
  // tilted, shrunk, then placed at (50, 51).
  c.Translate({50, 51});
  c.Scale(0.9f);
  c.Rotate(Rad(-12));
  c.Translate({-50, -52});
  const VectorPath parts[] = {
      VectorPath::RoundedRect({37, 6}, {17, 56}, 8.5f),  // index finger
      VectorPath::RoundedRect({52, 38}, {14, 26}, 7),    // folded fingers
      VectorPath::RoundedRect({64, 42}, {13, 24}, 6.5f), VectorPath::RoundedRect({74, 47}, {11, 21}, 5.5f),
      VectorPath::RoundedRect({30, 50}, {55, 40}, 13),  // palm
      VectorPath::RoundedRect({34, 86}, {47, 11}, 3),   // cuff
  };
  const VectorPath thumb = VectorPath::Polygon({{21, 57}, {38, 72}}, false);
  // All outlines go down before any fill, so that the fills hide the lines between overlapping
  // parts and one silhouette remains.
  for (const VectorPath& part : parts) c.Stroke(part, outline, {9});
  // The thumb is a thick line, not a filled shape: (26 - 17) / 2 = 4.5 units of outline show, the
  // same as half of the 9 around the other parts.
  c.Stroke(thumb, outline, {26});
  for (const VectorPath& part : parts) c.Fill(part, glove);
  c.Stroke(thumb, glove, {17});
  // The creases come last, as the glove's fills would cover them.
  Line(c, {{54, 50}, {54, 60}}, 3, outline);
  Line(c, {{66, 54}, {66, 62}}, 3, outline);
  Line(c, {{76, 58}, {76, 64}}, 3, outline);
  Line(c, {{36, 86}, {79, 86}}, 3, outline);
  c.Restore();
}

void PaintSteeringWheel(VectorCanvas& c) {
  const glm::vec2 center(50, 50);
  Ring(c, center, 37, 11);
  Line(c, {{14, 47}, {86, 47}}, 10);
  Line(c, {center, {50, 86}}, 10);
  Disc(c, {50, 50}, 14);
  // Cut last, because the spokes and the hub would fill the hole again.
  Cut(c, VectorPath::Circle(center, 5));
}

void PaintSteerLeft(VectorCanvas& c) { c.Fill(VectorPath::RoundedPolygon({{14, 50}, {80, 14}, {80, 86}}, 11), kInk); }

// The mirror image of the left arrow: x becomes 100 - x, so 80 turns into 20. The last two corners
// are swapped, which keeps the winding the same.
void PaintSteerRight(VectorCanvas& c) { c.Fill(VectorPath::RoundedPolygon({{86, 50}, {20, 86}, {20, 14}}, 11), kInk); }

void PaintCamera(VectorCanvas& c) {
  c.Fill(VectorPath::RoundedRect({31, 18}, {30, 18}, 5), kInk);
  c.Fill(VectorPath::RoundedRect({9, 29}, {82, 55}, 11), kInk);
  // The disc of 11.5 inside the cut of 19 leaves a clear ring 7.5 wide round the lens.
  Cut(c, VectorPath::Circle({50, 57}, 19));
  Disc(c, {50, 57}, 11.5f);
  Cut(c, VectorPath::Circle({77, 41}, 4.5f));
}

void PaintWifiOff(VectorCanvas& c) {
  const glm::vec2 center(50, 80);
  // Each arc spans 48 degrees to either side of straight up.
  for (float radius : {17.0f, 35.0f, 53.0f}) ArcLine(c, center, radius, -138, -42, 9);
  Disc(c, center, 7);
  // The wider cut leaves (22 - 9) / 2 = 6.5 clear units on both sides of the slash.
  CutLine(c, {{14, 14}, {86, 86}}, 22);
  Line(c, {{16, 16}, {84, 84}}, 9);
}

void PaintFlag(VectorCanvas& c) {
  Line(c, {{20, 10}, {20, 90}}, 8);
  constexpr int kColumns = 4, kRows = 3;
  const glm::vec2 origin(24, 14), cell(15, 13);
  c.Fill(VectorPath::RoundedRect(origin, cell * glm::vec2(kColumns, kRows), 3), kInk);
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      // Cells with an even sum stay, so the top left one is filled and six of the twelve are cut.
      if ((row + column) % 2 == 0) continue;
      // Insetting each hole by 2.2 on every side keeps thin strips that join the filled cells.
      const glm::vec2 at = origin + cell * glm::vec2(column, row) + glm::vec2(2.2f);
      Cut(c, VectorPath::Rect(at, cell - glm::vec2(4.4f)));
    }
  }
}

}  // namespace kit::art
