/*
 * Turns a camera's pose and lens settings into left-handed view and projection matrices, maps its
 * fractional viewport to pixels, and tests boxes and points against a frustum. The frustum's
 * planes come from a combined matrix, and both tests rely on their normals pointing inward.
 */
#include "engine/render/camera/CameraView.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

glm::mat4 CameraView::ViewMatrix() const {
  const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
  const glm::vec3 up = rotation * glm::vec3(0.0f, 1.0f, 0.0f);
  return glm::lookAtLH(position, position + forward, up);
}

glm::mat4 CameraView::ProjectionMatrix(float aspect) const {
  aspect = aspect > 0.0f ? aspect : 1.0f;
  // Keeps near above zero and far beyond it, since the projection divides by their difference and
  // perspective needs a positive near.
  const float nearPlane = std::max(nearClip, 1e-4f);
  const float farPlane = std::max(farClip, nearPlane * 1.001f);
  if (orthographicSize > 0.0f) {
    // Half the visible height: size 5 at aspect 2 shows 20 by 10 units.
    const float h = orthographicSize;
    return glm::orthoLH_NO(-h * aspect, h * aspect, -h, h, nearPlane, farPlane);
  }
  const float fov = glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f));
  return glm::perspectiveLH_NO(fov, aspect, nearPlane, farPlane);
}

glm::ivec4 ViewportPixels(const glm::vec4& viewport, glm::ivec2 size) {
  const glm::vec4 v = glm::clamp(viewport, glm::vec4(0.0f), glm::vec4(1.0f));
  const int x = static_cast<int>(std::lround(v.x * static_cast<float>(size.x)));
  const int y = static_cast<int>(std::lround(v.y * static_cast<float>(size.y)));
  // Width is cut at the right edge: x 0.75, width 0.5 of 800 pixels gives 600 and 200.
  const int w = static_cast<int>(std::lround(std::min(v.z, 1.0f - v.x) * static_cast<float>(size.x)));
  const int h = static_cast<int>(std::lround(std::min(v.w, 1.0f - v.y) * static_cast<float>(size.y)));
  return {x, y, std::max(w, 1), std::max(h, 1)};
}

Frustum Frustum::FromMatrix(const glm::mat4& m) {
  auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  Frustum f;
  // Each clip bound, such as -w <= x, becomes row(3) + row(0) >= 0; the z pair assumes the -1 to 1
  // depth range.
  f.planes_ = {row(3) + row(0), row(3) - row(0), row(3) + row(1), row(3) - row(1), row(3) + row(2), row(3) - row(2)};
  for (glm::vec4& plane : f.planes_) {
    const float length = glm::length(glm::vec3(plane));
    if (length > 0.0f) plane /= length;
  }
  return f;
}

// Conservative: a box outside near a frustum corner can still pass.
bool Frustum::Intersects(const Aabb& box) const {
  if (box.Empty()) return false;
  const glm::vec3 center = box.Center();
  const glm::vec3 extents = box.Extents();
  for (const glm::vec4& plane : planes_) {
    const glm::vec3 n(plane);
    // The box corner furthest along the plane's normal is behind it: the whole box is.
    if (glm::dot(n, center) + plane.w + glm::dot(glm::abs(n), extents) < 0.0f) return false;
  }
  return true;
}

bool Frustum::Contains(const glm::vec3& point) const {
  return std::all_of(planes_.begin(), planes_.end(),
                     [&](const glm::vec4& plane) { return glm::dot(glm::vec3(plane), point) + plane.w >= 0.0f; });
}

}  // namespace engine
