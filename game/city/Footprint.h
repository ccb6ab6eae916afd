#pragma once
// A car's rectangle on the ground plane (x, z), for overlap tests.
#include <cmath>

#include <glm/glm.hpp>

namespace game {

struct Footprint {
  glm::vec2 center{0.0f};
  glm::vec2 forward{0.0f, 1.0f};   // unit
  glm::vec2 halfSize{0.9f, 2.2f};  // half width, half length

  static Footprint At(glm::vec2 center, float heading, glm::vec2 halfSize) {
    return {center, {std::sin(heading), std::cos(heading)}, halfSize};
  }
  Footprint Inflated(float by) const { return {center, forward, halfSize + glm::vec2(by)}; }
  float Radius() const { return glm::length(halfSize); }
};

// Separating-axis test of two rectangles.
inline bool Overlap(const Footprint& a, const Footprint& b) {
  const glm::vec2 d = b.center - a.center;
  const float reach = a.Radius() + b.Radius();
  if (glm::dot(d, d) > reach * reach) return false;
  const glm::vec2 axes[4] = {a.forward, {a.forward.y, -a.forward.x}, b.forward, {b.forward.y, -b.forward.x}};
  auto extent = [](const Footprint& f, glm::vec2 axis) {
    const glm::vec2 side{f.forward.y, -f.forward.x};
    return std::abs(glm::dot(f.forward, axis)) * f.halfSize.y + std::abs(glm::dot(side, axis)) * f.halfSize.x;
  };
  for (const glm::vec2& axis : axes) {
    if (std::abs(glm::dot(d, axis)) > extent(a, axis) + extent(b, axis)) return false;
  }
  return true;
}

}  // namespace game
