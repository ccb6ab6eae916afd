#pragma once
// The directions the sky is drawn with: a dome over the horizon and the sun's disc.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct SkyDome {
  // A cap of directions from the lowest ring (kLowestElevation above the horizon) to the
  // zenith, rings closer together low down where the colours change fastest. Below it the clear
  // colour (the horizon's) shows: every pixel the dome does not cover is one the software
  // rasterizer need not visit.
  static constexpr int kSegments = 64, kRings = 16;  // fine enough for the clouds worked out per direction
  static constexpr float kLowestElevation = 0.35f;   // radians

  std::vector<glm::vec3> directions;   // unit length
  std::vector<std::uint32_t> indices;  // triangles

  static SkyDome Make();
};

// A fan of directions a little over half a degree round the direction towards the sun: the
// centre first, then a closed rim.
std::vector<glm::vec3> SunDisc(glm::vec3 toSun);

}  // namespace engine
