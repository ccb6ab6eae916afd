#pragma once
// A 2D affine transform p -> linear * p + offset, for vector drawing in image space.
#include <cmath>

#include <glm/glm.hpp>

namespace engine {

struct Affine2 {
  glm::mat2 linear{1.0f};
  glm::vec2 offset{0.0f};

  static Affine2 Translate(glm::vec2 by) { return Affine2{glm::mat2(1.0f), by}; }
  static Affine2 Scale(glm::vec2 by) { return Affine2{glm::mat2(by.x, 0.0f, 0.0f, by.y), glm::vec2(0.0f)}; }
  static Affine2 Scale(float by) { return Scale(glm::vec2(by)); }
  // Turns +x towards +y (clockwise on a y-down image).
  static Affine2 Rotate(float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return Affine2{glm::mat2(c, s, -s, c), glm::vec2(0.0f)};
  }
  // Rotation about a point.
  static Affine2 RotateAbout(glm::vec2 pivot, float radians) {
    return Translate(pivot) * Rotate(radians) * Translate(-pivot);
  }

  glm::vec2 Apply(glm::vec2 point) const { return linear * point + offset; }
  glm::vec2 ApplyVector(glm::vec2 vector) const { return linear * vector; }
  // (a * b) applies b first, then a.
  Affine2 operator*(const Affine2& inner) const {
    return Affine2{linear * inner.linear, linear * inner.offset + offset};
  }
  Affine2 Inverse() const {
    const glm::mat2 inverse = glm::inverse(linear);
    return Affine2{inverse, -(inverse * offset)};
  }
  // How much the transform scales lengths on average (the square root of the area scale).
  float LengthScale() const { return std::sqrt(std::fabs(glm::determinant(linear))); }
};

}  // namespace engine
