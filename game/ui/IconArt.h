/*
 * Gives the icon painters a common set of strokes, discs, arcs and erasing cuts on top of
 * VectorCanvas, and declares the painters that the icon table points to. The helpers take angles
 * in degrees and convert them to radians for the path calls. Painting order matters throughout:
 * later shapes cover earlier ones, and a cut removes only what is already there.
 */
#pragma once
// Shared pen work of the icon painters. Every icon is drawn in a 100 x 100 box (y down);
// the canvas transform maps it to the picture's pixels.
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <vector>

#include "engine/render/image/VectorCanvas.h"
#include "game/ui/Style.h"

namespace kit::art {

using engine::BlendMode;
using engine::FillRule;
using engine::LineCap;
using engine::VectorCanvas;
using engine::VectorPaint;
using engine::VectorPath;

// Line width of the glyphs: about 4 pixels at 48 pixels per icon.
inline constexpr float kStroke = 9.0f;
// All four components are 1, so this is opaque white, which an image colour can tint.
inline const glm::vec4 kInk{1.0f};

inline float Rad(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }
// With y pointing down, growing angles turn clockwise on screen: 0 is right, 90 is down and -90 is
// up. Polar({50, 50}, 30, 90) gives (50, 80).
inline glm::vec2 Polar(glm::vec2 center, float radius, float degrees) {
  return center + radius * glm::vec2(std::cos(Rad(degrees)), std::sin(Rad(degrees)));
}

// Open unless asked otherwise, so Line does not join its last point back to the first.
inline VectorPath Poly(std::initializer_list<glm::vec2> points, bool closed = false) {
  return VectorPath::Polygon(std::vector<glm::vec2>(points), closed);
}
// A round cap reaches half the width past each end: at width 9, a line ending at x = 70 is painted
// up to 74.5.
inline void Line(VectorCanvas& canvas, std::initializer_list<glm::vec2> points, float width = kStroke,
                 const VectorPaint& paint = kInk, LineCap cap = LineCap::Round) {
  canvas.Stroke(Poly(points), paint, {width, cap});
}
// The radius is that of the middle of the band: radius 31 with width 8 covers 27 to 35.
inline void Ring(VectorCanvas& canvas, glm::vec2 center, float radius, float width, const VectorPaint& paint = kInk) {
  canvas.Stroke(VectorPath::Circle(center, radius), paint, {width, LineCap::Round});
}
// An end angle may pass 360 to carry the arc over the right-hand side: 140 to 400 sweeps 260
// degrees and stays open at the bottom.
inline void ArcLine(VectorCanvas& canvas, glm::vec2 center, float radius, float fromDegrees, float toDegrees,
                    float width = kStroke, const VectorPaint& paint = kInk, LineCap cap = LineCap::Round) {
  canvas.Stroke(VectorPath::Arc(center, radius, Rad(fromDegrees), Rad(toDegrees)), paint, {width, cap});
}
inline void Disc(VectorCanvas& canvas, glm::vec2 center, float radius, const VectorPaint& paint = kInk) {
  canvas.Fill(VectorPath::Circle(center, radius), paint);
}
// Cuts a shape out of what is drawn.
inline void Cut(VectorCanvas& canvas, const VectorPath& path) {
  // Save and Restore keep the erase mode from reaching the drawing calls that follow.
  canvas.Save();
  canvas.SetBlend(BlendMode::Erase);
  canvas.Fill(path, kInk);
  canvas.Restore();
}
inline void CutLine(VectorCanvas& canvas, std::initializer_list<glm::vec2> points, float width) {
  canvas.Save();
  canvas.SetBlend(BlendMode::Erase);
  Line(canvas, points, width);
  canvas.Restore();
}
// A fill with an outline of `outline` drawn first around it (half of the line shows).
inline void OutlinedFill(VectorCanvas& canvas, const VectorPath& path, const VectorPaint& fill, glm::vec4 outline,
                         float width) {
  // The fill must come second to hide the inner half of the line. A width of 5 leaves 2.5 units
  // visible outside the path.
  canvas.Stroke(path, outline, {width, LineCap::Round});
  canvas.Fill(path, fill);
}

// Painters, one per icon, each in its own file by theme.
void PaintPause(VectorCanvas&);
// Painters work in box units only, so the caller sets the scale first, as PaintIcon does.
void PaintPlay(VectorCanvas&);
void PaintHome(VectorCanvas&);
void PaintRetry(VectorCanvas&);
void PaintArrowRight(VectorCanvas&);
void PaintArrowLeft(VectorCanvas&);
void PaintClose(VectorCanvas&);
void PaintSettings(VectorCanvas&);
void PaintSoundOn(VectorCanvas&);
void PaintSoundOff(VectorCanvas&);
void PaintMusicOn(VectorCanvas&);
void PaintMusicOff(VectorCanvas&);
void PaintLanguage(VectorCanvas&);
void PaintLock(VectorCanvas&);
void PaintCheck(VectorCanvas&);
void PaintPower(VectorCanvas&);
void PaintStop(VectorCanvas&);
void PaintExit(VectorCanvas&);
void PaintVideo(VectorCanvas&);
void PaintMore(VectorCanvas&);
void PaintRate(VectorCanvas&);

void PaintPhone(VectorCanvas&);
void PaintPhoneRinging(VectorCanvas&);
void PaintHorn(VectorCanvas&);
void PaintFuel(VectorCanvas&);
void PaintSpeedometer(VectorCanvas&);
void PaintStopwatch(VectorCanvas&);
void PaintPerson(VectorCanvas&);
void PaintMapPin(VectorCanvas&);
// The one driving icon marked as not for tinting, since its outline has a colour of its own.
void PaintPointingHand(VectorCanvas&);
void PaintSteeringWheel(VectorCanvas&);
void PaintSteerLeft(VectorCanvas&);
void PaintSteerRight(VectorCanvas&);
void PaintCamera(VectorCanvas&);
void PaintWifiOff(VectorCanvas&);
void PaintFlag(VectorCanvas&);

// The icon table marks all the painters of this group as not for tinting.
void PaintStar(VectorCanvas&);
void PaintStarEmpty(VectorCanvas&);
void PaintCoin(VectorCanvas&);
void PaintCash(VectorCanvas&);
void PaintTaxi(VectorCanvas&);
void PaintTrophy(VectorCanvas&);
void PaintGasPedal(VectorCanvas&);
void PaintBrakePedal(VectorCanvas&);
void PaintGift(VectorCanvas&);
void PaintCoffee(VectorCanvas&);
void PaintRadio(VectorCanvas&);
void PaintTyre(VectorCanvas&);

}  // namespace kit::art
