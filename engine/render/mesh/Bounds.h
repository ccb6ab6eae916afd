/*
 * Grows a box from points or other boxes and carries it through affine transforms, starting from
 * an inverted state that counts as empty.
 */
#pragma once
// Axis-aligned boxes for culling.
#include <limits>

#include <glm/glm.hpp>

namespace engine {

struct Aabb {
  // Inverted limits let the first Extend set both corners to its point.
  glm::vec3 min{std::numeric_limits<float>::max()};
  glm::vec3 max{std::numeric_limits<float>::lowest()};

  bool Empty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
  glm::vec3 Center() const { return (min + max) * 0.5f; }
  glm::vec3 Extents() const { return (max - min) * 0.5f; }
  void Extend(const glm::vec3& point) {
    min = glm::min(min, point);
    max = glm::max(max, point);
  }
  void Extend(const Aabb& other) {
    if (other.Empty()) return;
    Extend(other.min);
    Extend(other.max);
  }
  // The box around this box after an affine transform (tight for the transformed corners).
  Aabb Transformed(const glm::mat4& m) const {
    if (Empty()) return *this;
    const glm::vec3 center = glm::vec3(m * glm::vec4(Center(), 1.0f));
    const glm::vec3 e = Extents();
    // Absolute columns weighted by the half sizes give the furthest reach of the eight corners on
    // each axis, without visiting them.
    const glm::vec3 extents =
        glm::abs(glm::vec3(m[0])) * e.x + glm::abs(glm::vec3(m[1])) * e.y + glm::abs(glm::vec3(m[2])) * e.z;
    return Aabb{center - extents, center + extents};
  }
};

}  // namespace engine
