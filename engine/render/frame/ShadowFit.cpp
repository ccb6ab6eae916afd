#include "engine/render/frame/ShadowFit.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

ShadowFit FitShadow(const CameraView& camera, float aspect, glm::vec3 toSun, float distance, int mapSize,
                    float casterReach) {
  CameraView slice = camera;
  slice.farClip = std::clamp(distance, slice.nearClip + 0.1f, std::max(camera.farClip, slice.nearClip + 0.1f));
  const glm::mat4 inverse = glm::inverse(slice.ProjectionMatrix(aspect) * slice.ViewMatrix());

  // The sun looks down its rays; "up" for it is whichever world axis is least along them.
  const glm::vec3 up = std::abs(toSun.y) > 0.9f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
  const glm::mat4 sunView = glm::lookAtLH(glm::vec3(0.0f), -toSun, up);

  glm::vec3 low(1e30f), high(-1e30f);
  for (int i = 0; i < 8; ++i) {
    const glm::vec4 ndc((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f, 1.0f);
    const glm::vec4 world = inverse * ndc;
    const glm::vec3 corner = glm::vec3(sunView * glm::vec4(glm::vec3(world) / world.w, 1.0f));
    low = glm::min(low, corner);
    high = glm::max(high, corner);
  }
  // A square box of whole texels, its corner on the texel grid: the map's texels lie in the
  // same places on the ground from frame to frame.
  const float side = std::max(high.x - low.x, high.y - low.y);
  const float texel = side / static_cast<float>(std::max(mapSize, 1));
  const glm::vec2 centre = (glm::vec2(low) + glm::vec2(high)) * 0.5f;
  glm::vec2 corner = centre - glm::vec2(side * 0.5f);
  if (texel > 0.0f) corner = glm::floor(corner / texel) * texel;
  const glm::vec2 far = corner + glm::vec2(side + texel);

  ShadowFit fit;
  fit.texelMetres = texel;
  // Depth runs along the rays: from `casterReach` towards the sun down to the slice's far side.
  const glm::mat4 projection = glm::orthoLH_NO(corner.x, far.x, corner.y, far.y, low.z - casterReach, high.z + 1.0f);
  fit.viewProjection = projection * sunView;
  fit.casters = Frustum::FromMatrix(fit.viewProjection);
  return fit;
}

}  // namespace engine
