#pragma once
// An axis-aligned rectangle in 2D: its lower-left corner and its size. The UI lays widgets out
// in it and the 2D drawing list draws it; the axes' meaning is the user's (both use y up).
#include <glm/glm.hpp>

namespace engine {

struct Rect {
  glm::vec2 min{0.0f};
  glm::vec2 size{0.0f};
  bool operator==(const Rect&) const = default;
  glm::vec2 Max() const { return min + size; }
  glm::vec2 Center() const { return min + size * 0.5f; }
  bool Contains(glm::vec2 point) const {
    return size.x > 0.0f && size.y > 0.0f && point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x &&
           point.y <= min.y + size.y;
  }
  bool Empty() const { return size.x <= 0.0f || size.y <= 0.0f; }
  // Whether the insides of the two meet (rectangles that only touch do not).
  bool Overlaps(const Rect& other) const {
    return min.x < other.Max().x && other.min.x < Max().x && min.y < other.Max().y && other.min.y < Max().y;
  }
  bool Encloses(const Rect& inner) const {
    return inner.min.x >= min.x && inner.min.y >= min.y && inner.Max().x <= Max().x && inner.Max().y <= Max().y;
  }
  // The common part; empty (zero size) when there is none.
  Rect Intersect(const Rect& other) const {
    const glm::vec2 lo = glm::max(min, other.min);
    return Rect{lo, glm::max(glm::min(Max(), other.Max()) - lo, glm::vec2(0.0f))};
  }
};

}  // namespace engine
