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
  // A box of whole texels, its corner on the texel grid: as the camera moves, the map's texels
  // stay in the same places on the ground. (Not squared up: the view's slice is wider than it
  // is deep, and a square would spend texels behind the camera.)
  // One texel to spare, for the corner's rounding down.
  const float texels = static_cast<float>(std::max(mapSize, 2));
  const glm::vec2 texel = (glm::vec2(high) - glm::vec2(low)) / (texels - 1.0f);
  glm::vec2 corner(low), far(high);
  if (texel.x > 0.0f && texel.y > 0.0f) {
    corner = glm::floor(corner / texel) * texel;
    far = corner + texel * texels;
  }
  ShadowFit fit;
  fit.texelMetres = std::max(texel.x, texel.y);
  // Depth runs along the rays: from `casterReach` towards the sun down to the slice's far side.
  const glm::mat4 projection = glm::orthoLH_NO(corner.x, far.x, corner.y, far.y, low.z - casterReach, high.z + 1.0f);
  fit.viewProjection = projection * sunView;
  fit.casters = Frustum::FromMatrix(fit.viewProjection);
  return fit;
}

}  // namespace engine
