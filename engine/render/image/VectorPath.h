#pragma once
// Outlines for the vector painter: contours of lines and cubic curves (quadratic curves and
// arcs are stored as cubics), in image space with y down. Angles turn from +x towards +y, so a
// positive sweep runs clockwise on screen.
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/image/Affine2.h"

namespace engine {

// A flattened contour in pixels.
struct Polyline {
  std::vector<glm::vec2> points;
  bool closed = false;
};

class VectorPath {
 public:
  VectorPath& MoveTo(glm::vec2 point);
  // A contour that was not started begins at `point`.
  VectorPath& LineTo(glm::vec2 point);
  VectorPath& QuadTo(glm::vec2 control, glm::vec2 point);
  VectorPath& CubicTo(glm::vec2 control1, glm::vec2 control2, glm::vec2 point);
  // An elliptical arc around `center` from angle `start` to `end` (radians); joined to an open
  // contour by a line, else it starts a contour of its own.
  VectorPath& ArcTo(glm::vec2 center, glm::vec2 radii, float start, float end);
  VectorPath& ArcTo(glm::vec2 center, float radius, float start, float end) {
    return ArcTo(center, glm::vec2(radius), start, end);
  }
  VectorPath& Close();
  // Every contour of `other`, moved by `transform`.
  VectorPath& Append(const VectorPath& other, const Affine2& transform = Affine2{});

  static VectorPath Rect(glm::vec2 min, glm::vec2 size);
  // Corners rounded by `radius`, clamped to half the shorter side.
  static VectorPath RoundedRect(glm::vec2 min, glm::vec2 size, float radius);
  static VectorPath Circle(glm::vec2 center, float radius);
  static VectorPath Ellipse(glm::vec2 center, glm::vec2 radii);
  // An open arc (for strokes).
  static VectorPath Arc(glm::vec2 center, float radius, float start, float end);
  // A closed pie slice from the centre.
  static VectorPath Pie(glm::vec2 center, float radius, float start, float end);
  static VectorPath Polygon(const std::vector<glm::vec2>& points, bool closed = true);
  // A polygon whose corners are rounded with curves that start `radius` before each corner
  // (less where the edges are too short).
  static VectorPath RoundedPolygon(const std::vector<glm::vec2>& points, float radius);
  // A regular star with `tips` points, the first one at angle `rotation`.
  static VectorPath Star(glm::vec2 center, float outerRadius, float innerRadius, int tips, float rotation);

  bool Empty() const { return verbs_.empty(); }
  // The contours after `transform`, curves cut into lines no further than `tolerance` pixels
  // from the true curve.
  std::vector<Polyline> Flatten(const Affine2& transform, float tolerance = 0.1f) const;

 private:
  enum class Verb { Move, Line, Cubic, Close };
  bool ContourOpen() const;
  std::vector<Verb> verbs_;
  std::vector<glm::vec2> points_;  // Move, Line: 1 point; Cubic: 3; Close: none
};

}  // namespace engine
