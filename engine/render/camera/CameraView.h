#pragma once
// What a camera sees, as plain data, and the matrices and frustum that follow from it. The
// world is left-handed as the transforms are: +x right, +y up, +z forward.
#include <array>
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/RenderIds.h"
#include "engine/render/mesh/Bounds.h"

namespace engine {

struct CameraView {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  float orthographicSize = 0.0f;               // > 0: orthographic, half the view's height in metres
  glm::vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, width, height as fractions; origin bottom left
  RenderTargetId target = 0;
  bool drawSky = true;  // otherwise clear to clearColor
  glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};

  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix(float aspect) const;
};

// A normalized viewport in pixels (x, y, width, height) of a surface of `size` pixels; at least
// one pixel wide and high.
glm::ivec4 ViewportPixels(const glm::vec4& viewport, glm::ivec2 size);

class Frustum {
 public:
  // Planes from a view-projection matrix with the clip volume -w..w on every axis.
  static Frustum FromMatrix(const glm::mat4& viewProjection);
  bool Intersects(const Aabb& box) const;
  bool Contains(const glm::vec3& point) const;

 private:
  std::array<glm::vec4, 6> planes_{};  // inside where dot(xyz, p) + w >= 0
};

}  // namespace engine
