/*
 * Builds the sky's shapes as plain directions: an indexed dome of rings, and a fan for the sun.
 */
#include "engine/render/frame/SkyGeometry.h"

#include <cmath>

namespace engine {

SkyDome SkyDome::Make() {
  SkyDome dome;
  for (int ring = 0; ring <= kRings; ++ring) {
    const float t = static_cast<float>(ring) / kRings;
    // Squaring t crowds the rings low down: ring 8 of 16 has climbed only a quarter of the
    // elevation span.
    const float elevation = kLowestElevation + t * t * (1.5707963f - kLowestElevation);
    for (int segment = 0; segment <= kSegments; ++segment) {
      const float azimuth = static_cast<float>(segment) / kSegments * 6.2831853f;
      dome.directions.emplace_back(std::cos(elevation) * std::cos(azimuth), std::sin(elevation),
                                   std::cos(elevation) * std::sin(azimuth));
    }
  }
  for (int ring = 0; ring < kRings; ++ring) {
    for (int segment = 0; segment < kSegments; ++segment) {
      // A ring holds kSegments + 1 directions, its first repeated at the end, so the last segment
      // needs no wrap-around.
      const std::uint32_t a = static_cast<std::uint32_t>(ring * (kSegments + 1) + segment);
      const std::uint32_t b = a + kSegments + 1;
      dome.indices.insert(dome.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
  }
  return dome;
}

std::vector<glm::vec3> SunDisc(glm::vec3 toSun) {
  // A sun almost straight up or down would make the cross product with the y axis nearly zero, so
  // the x axis serves instead.
  const glm::vec3 side = glm::normalize(glm::abs(toSun.y) < 0.99f ? glm::cross(toSun, glm::vec3(0, 1, 0))
                                                                  : glm::cross(toSun, glm::vec3(1, 0, 0)));
  const glm::vec3 up = glm::cross(side, toSun);
  std::vector<glm::vec3> fan{toSun};
  for (int i = 0; i <= 16; ++i) {
    const float a = static_cast<float>(i) / 16.0f * 6.2831853f;
    fan.push_back(toSun + (side * std::cos(a) + up * std::sin(a)) * 0.025f);
  }
  return fan;
}

}  // namespace engine
