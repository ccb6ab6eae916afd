#pragma once
// What the vector painter fills with: one colour, or a linear or radial gradient. Colours are
// straight (not premultiplied) RGBA in 0..1; gradients blend premultiplied, so a fade to
// transparent keeps its hue. Gradient geometry is in the drawing's own space (before the
// canvas transform); beyond the ends the end colours continue.
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct GradientStop {
  float offset = 0.0f;  // 0..1 along the gradient
  glm::vec4 color{1.0f};
};

class VectorPaint {
 public:
  enum class Kind { Solid, Linear, Radial };

  VectorPaint(glm::vec4 color = glm::vec4(1.0f));  // NOLINT: a colour is a paint
  static VectorPaint Linear(glm::vec2 from, glm::vec2 to, std::vector<GradientStop> stops);
  static VectorPaint Linear(glm::vec2 from, glm::vec2 to, glm::vec4 fromColor, glm::vec4 toColor);
  static VectorPaint Radial(glm::vec2 center, float radius, std::vector<GradientStop> stops);
  static VectorPaint Radial(glm::vec2 center, float radius, glm::vec4 innerColor, glm::vec4 outerColor);

  Kind GetKind() const { return kind_; }
  // The premultiplied colour at a point of the drawing's space.
  glm::vec4 PremultipliedAt(glm::vec2 point) const;
  glm::vec4 PremultipliedSolid() const { return solid_; }

 private:
  glm::vec4 AtOffset(float t) const;
  Kind kind_ = Kind::Solid;
  glm::vec4 solid_{1.0f};
  glm::vec2 from_{0.0f};
  glm::vec2 to_{0.0f};
  float radius_ = 1.0f;
  std::vector<GradientStop> stops_;  // premultiplied, by offset
};

}  // namespace engine
