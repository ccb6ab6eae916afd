/*
 * Records outlines as a list of verbs and a separate list of points, and cuts them into polylines
 * on demand. Curves of each kind end up in CubicTo, and the ready-made shapes are assembled from
 * the same building calls. A drawing call made while no contour is open first emits a Move;
 * Flatten depends on this, since it extends the last polyline without checking that one exists. It
 * also consumes points strictly in verb order, so both lists must grow together.
 */
#include "engine/render/image/VectorPath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

glm::vec2 OnEllipse(glm::vec2 center, glm::vec2 radii, float angle) {
  return center + radii * glm::vec2(std::cos(angle), std::sin(angle));
}

}  // namespace

// A Close ends the contour, so the next drawing call begins a new one instead of continuing from
// the old end point.
bool VectorPath::ContourOpen() const { return !verbs_.empty() && verbs_.back() != Verb::Close; }

VectorPath& VectorPath::MoveTo(glm::vec2 point) {
  verbs_.push_back(Verb::Move);
  points_.push_back(point);
  return *this;
}

VectorPath& VectorPath::LineTo(glm::vec2 point) {
  if (!ContourOpen()) return MoveTo(point);
  verbs_.push_back(Verb::Line);
  points_.push_back(point);
  return *this;
}

VectorPath& VectorPath::QuadTo(glm::vec2 control, glm::vec2 point) {
  if (!ContourOpen()) MoveTo(control);
  const glm::vec2 from = points_.back();
  // Raises the quadratic to an equal cubic by placing each handle two thirds of the way to the
  // control: along one axis, 0, 3, 6 becomes 0, 2, 4, 6.
  return CubicTo(from + (control - from) * (2.0f / 3.0f), point + (control - point) * (2.0f / 3.0f), point);
}

VectorPath& VectorPath::CubicTo(glm::vec2 control1, glm::vec2 control2, glm::vec2 point) {
  if (!ContourOpen()) MoveTo(control1);
  verbs_.push_back(Verb::Cubic);
  points_.insert(points_.end(), {control1, control2, point});
  return *this;
}

VectorPath& VectorPath::ArcTo(glm::vec2 center, glm::vec2 radii, float start, float end) {
  const glm::vec2 first = OnEllipse(center, radii, start);
  ContourOpen() ? LineTo(first) : MoveTo(first);
  const float sweep = end - start;
  if (sweep == 0.0f) return *this;
  // Quarter turns or less per cubic: the handle length 4/3 tan(a/4) keeps the error tiny.
  const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / (kPi * 0.5f) - 1e-4f)));
  // The 1e-4 taken off before rounding up keeps a full turn at 4 pieces when float error lands
  // just above 4.
  const float step = sweep / static_cast<float>(pieces);
  // About 0.552 for a quarter turn. A negative sweep makes both step and handle negative, so the
  // same tangents serve either direction.
  const float handle = 4.0f / 3.0f * std::tan(step / 4.0f);
  float angle = start;
  for (int i = 0; i < pieces; ++i) {
    const float next = angle + step;
    const glm::vec2 a = OnEllipse(center, radii, angle), b = OnEllipse(center, radii, next);
    const glm::vec2 da = radii * glm::vec2(-std::sin(angle), std::cos(angle));
    const glm::vec2 db = radii * glm::vec2(-std::sin(next), std::cos(next));
    CubicTo(a + da * handle, b - db * handle, b);
    angle = next;
  }
  return *this;
}

VectorPath& VectorPath::Close() {
  if (ContourOpen()) verbs_.push_back(Verb::Close);
  return *this;
}

VectorPath& VectorPath::Append(const VectorPath& other, const Affine2& transform) {
  // Verbs are copied as they are, so an open last contour in `other` stays open and later calls
  // continue it.
  verbs_.insert(verbs_.end(), other.verbs_.begin(), other.verbs_.end());
  for (glm::vec2 point : other.points_) points_.push_back(transform.Apply(point));
  return *this;
}

VectorPath VectorPath::Rect(glm::vec2 min, glm::vec2 size) {
  return Polygon({min, {min.x + size.x, min.y}, min + size, {min.x, min.y + size.y}});
}

VectorPath VectorPath::RoundedRect(glm::vec2 min, glm::vec2 size, float radius) {
  radius = std::clamp(radius, 0.0f, std::min(size.x, size.y) * 0.5f);
  if (radius <= 0.0f) return Rect(min, size);
  const glm::vec2 max = min + size;
  VectorPath path;
  // Clockwise from the top-right corner: each later ArcTo draws a straight side by joining its
  // start to the previous corner, and Close adds the top side.
  path.ArcTo({max.x - radius, min.y + radius}, radius, -kPi * 0.5f, 0.0f);
  path.ArcTo({max.x - radius, max.y - radius}, radius, 0.0f, kPi * 0.5f);
  path.ArcTo({min.x + radius, max.y - radius}, radius, kPi * 0.5f, kPi);
  path.ArcTo({min.x + radius, min.y + radius}, radius, kPi, kPi * 1.5f);
  return path.Close();
}

VectorPath VectorPath::Circle(glm::vec2 center, float radius) { return Ellipse(center, glm::vec2(radius)); }

VectorPath VectorPath::Ellipse(glm::vec2 center, glm::vec2 radii) {
  VectorPath path;
  path.ArcTo(center, radii, 0.0f, 2.0f * kPi);
  return path.Close();
}

VectorPath VectorPath::Arc(glm::vec2 center, float radius, float start, float end) {
  VectorPath path;
  path.ArcTo(center, radius, start, end);
  return path;
}

VectorPath VectorPath::Pie(glm::vec2 center, float radius, float start, float end) {
  VectorPath path;
  path.MoveTo(center).ArcTo(center, radius, start, end);
  return path.Close();
}

VectorPath VectorPath::Polygon(const std::vector<glm::vec2>& points, bool closed) {
  VectorPath path;
  for (glm::vec2 point : points) path.LineTo(point);
  if (closed) path.Close();
  return path;
}

VectorPath VectorPath::RoundedPolygon(const std::vector<glm::vec2>& points, float radius) {
  const std::size_t n = points.size();
  if (n < 3 || radius <= 0.0f) return Polygon(points);
  VectorPath path;
  // Runs one step past the last corner: i = 0 only sets the start after corner 0, and i = n comes
  // back to round that corner.
  for (std::size_t i = 0; i <= n; ++i) {
    const glm::vec2 corner = points[i % n];
    const glm::vec2 before = points[(i + n - 1) % n], after = points[(i + 1) % n];
    const float inLength = glm::length(before - corner), outLength = glm::length(after - corner);
    // A neighbour at the same position gives no direction to divide by.
    if (inLength <= 0.0f || outLength <= 0.0f) continue;
    // At most half of each edge, so the cuts from its two ends cannot cross: a 10-unit edge with
    // radius 8 is cut at 5.
    const float cut = std::min({radius, inLength * 0.5f, outLength * 0.5f});
    const glm::vec2 entry = corner + (before - corner) / inLength * cut;
    const glm::vec2 exit = corner + (after - corner) / outLength * cut;
    if (i == 0) {
      path.MoveTo(exit);
    } else {
      path.LineTo(entry).QuadTo(corner, exit);
    }
  }
  return path.Close();
}

VectorPath VectorPath::Star(glm::vec2 center, float outerRadius, float innerRadius, int tips, float rotation) {
  std::vector<glm::vec2> points;
  tips = std::max(tips, 2);
  // Even points are tips and odd ones notches: 5 tips give 10 points, 36 degrees apart.
  for (int i = 0; i < tips * 2; ++i) {
    const float angle = rotation + kPi * static_cast<float>(i) / static_cast<float>(tips);
    points.push_back(OnEllipse(center, glm::vec2(i % 2 == 0 ? outerRadius : innerRadius), angle));
  }
  return Polygon(points);
}

std::vector<Polyline> VectorPath::Flatten(const Affine2& transform, float tolerance) const {
  tolerance = std::max(tolerance, 1e-3f);
  std::vector<Polyline> out;
  std::size_t at = 0;
  for (Verb verb : verbs_) {
    switch (verb) {
      case Verb::Move: out.push_back(Polyline{{transform.Apply(points_[at++])}, false}); break;
      case Verb::Line: out.back().points.push_back(transform.Apply(points_[at++])); break;
      case Verb::Cubic: {
        // This point is already transformed; the others are transformed before measuring too, so
        // the tolerance holds in pixels at any scale.
        const glm::vec2 p0 = out.back().points.back();
        const glm::vec2 p1 = transform.Apply(points_[at]), p2 = transform.Apply(points_[at + 1]),
                        p3 = transform.Apply(points_[at + 2]);
        at += 3;
        // The chord of a piece strays at most |B''| / 8 * h^2 from the curve, |B''| <= 6 * dd.
        const float dd = std::max(glm::length(p0 - 2.0f * p1 + p2), glm::length(p1 - 2.0f * p2 + p3));
        // With dd = 10 and tolerance 0.1, sqrt(75) is about 8.66, hence 9 pieces. Evenly spaced
        // controls on a line give 0, raised to 1, while the cap bounds the output for huge curves.
        const int pieces = std::clamp(static_cast<int>(std::ceil(std::sqrt(6.0f * dd / (8.0f * tolerance)))), 1, 512);
        for (int i = 1; i <= pieces; ++i) {
          const float t = static_cast<float>(i) / static_cast<float>(pieces), u = 1.0f - t;
          out.back().points.push_back(u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3);
        }
        break;
      }
      case Verb::Close: out.back().closed = true; break;
    }
  }
  return out;
}

}  // namespace engine
