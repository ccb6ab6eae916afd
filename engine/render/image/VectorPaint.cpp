/*
 * Looks up colours for solid and gradient paints. The gradient factories premultiply and order
 * their stops once, then PremultipliedAt reduces a point to a single offset that AtOffset turns
 * into a colour. That lookup needs a non-empty, sorted list, which Prepared provides for both
 * gradient kinds.
 */
#include "engine/render/image/VectorPaint.h"

#include <algorithm>

namespace engine {
namespace {

glm::vec4 Premultiply(glm::vec4 color) {
  color = glm::clamp(color, glm::vec4(0.0f), glm::vec4(1.0f));
  return glm::vec4(glm::vec3(color) * color.a, color.a);
}

std::vector<GradientStop> Prepared(std::vector<GradientStop> stops) {
  // An empty list becomes one transparent stop, because AtOffset reads front() and back()
  // unconditionally.
  if (stops.empty()) stops.push_back(GradientStop{0.0f, glm::vec4(0.0f)});
  for (GradientStop& stop : stops) {
    stop.offset = std::clamp(stop.offset, 0.0f, 1.0f);
    stop.color = Premultiply(stop.color);
  }
  // Stable, so stops sharing an offset keep the caller's order and form a hard edge instead of
  // swapping sides.
  std::stable_sort(stops.begin(), stops.end(),
                   [](const GradientStop& a, const GradientStop& b) { return a.offset < b.offset; });
  return stops;
}

}  // namespace

VectorPaint::VectorPaint(glm::vec4 color) : solid_(Premultiply(color)) {}

VectorPaint VectorPaint::Linear(glm::vec2 from, glm::vec2 to, std::vector<GradientStop> stops) {
  VectorPaint paint;
  paint.kind_ = Kind::Linear;
  paint.from_ = from;
  paint.to_ = to;
  paint.stops_ = Prepared(std::move(stops));
  return paint;
}

VectorPaint VectorPaint::Linear(glm::vec2 from, glm::vec2 to, glm::vec4 fromColor, glm::vec4 toColor) {
  return Linear(from, to, {{0.0f, fromColor}, {1.0f, toColor}});
}

VectorPaint VectorPaint::Radial(glm::vec2 center, float radius, std::vector<GradientStop> stops) {
  VectorPaint paint;
  paint.kind_ = Kind::Radial;
  paint.from_ = center;
  // Floored because PremultipliedAt divides by it.
  paint.radius_ = std::max(radius, 1e-6f);
  paint.stops_ = Prepared(std::move(stops));
  return paint;
}

VectorPaint VectorPaint::Radial(glm::vec2 center, float radius, glm::vec4 innerColor, glm::vec4 outerColor) {
  return Radial(center, radius, {{0.0f, innerColor}, {1.0f, outerColor}});
}

glm::vec4 VectorPaint::AtOffset(float t) const {
  if (t <= stops_.front().offset) return stops_.front().color;
  if (t >= stops_.back().offset) return stops_.back().color;
  // Here t lies strictly between the first and last offsets. With stops at 0.2 and 0.6, t = 0.3
  // mixes in a quarter of the second.
  for (std::size_t i = 1; i < stops_.size(); ++i) {
    const GradientStop& a = stops_[i - 1];
    const GradientStop& b = stops_[i];
    if (t > b.offset) continue;
    const float span = b.offset - a.offset;
    return span <= 0.0f ? b.color : glm::mix(a.color, b.color, (t - a.offset) / span);
  }
  return stops_.back().color;
}

glm::vec4 VectorPaint::PremultipliedAt(glm::vec2 point) const {
  switch (kind_) {
    case Kind::Solid: return solid_;
    case Kind::Linear: {
      const glm::vec2 axis = to_ - from_;
      const float length2 = glm::dot(axis, axis);
      // Projects the point onto the axis: from (0, 0) to (10, 0), the point (2.5, 7) gives 25 /
      // 100 = 0.25. Coinciding ends have no direction, so the last colour is used.
      return AtOffset(length2 <= 0.0f ? 1.0f : glm::dot(point - from_, axis) / length2);
    }
    case Kind::Radial: return AtOffset(glm::length(point - from_) / radius_);
  }
  return solid_;
}

}  // namespace engine
