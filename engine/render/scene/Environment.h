#pragma once
// Light, sky and fog of a view.
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// A light that falls on the ground as a pool drawn over what is there: round (a lamp over the
// street) or, with a direction, a cone opening that way from `position` (headlights). It adds
// its colour, fading to nothing at `radius` metres.
struct GroundLight {
  glm::vec3 position{0.0f};  // on the ground
  glm::vec3 color{1.0f};
  float radius = 6.0f;
  glm::vec2 direction{0.0f};  // x and z; zero: round
  float spread = 0.5f;        // a cone's half width at its far end, as a share of its length
};

struct Environment {
  glm::vec3 sunDirection = glm::normalize(glm::vec3(-0.35f, -0.8f, 0.45f));  // the way the light travels
  glm::vec3 sunColor{1.0f, 0.95f, 0.85f};
  glm::vec3 ambientSky{0.50f, 0.56f, 0.66f};     // ambient from above
  glm::vec3 ambientGround{0.30f, 0.27f, 0.24f};  // ambient from below
  glm::vec3 skyZenith{0.24f, 0.46f, 0.82f};
  glm::vec3 skyHorizon{0.74f, 0.83f, 0.93f};
  glm::vec3 skyGround{0.42f, 0.42f, 0.44f};
  glm::vec3 fogColor{0.74f, 0.83f, 0.93f};
  float fogStart = 80.0f;  // metres from the camera where fog begins
  float fogEnd = 420.0f;   // and where it covers everything
  // The sky's clouds: how much of it they cover (0 to 1) and their colour where lit.
  float cloudCover = 0.0f;
  glm::vec3 cloudColor{1.0f, 1.0f, 1.0f};
  // Upright faces darken towards the ground over this height (metres; 0: not at all), to this
  // share of their light at the ground: the occlusion where walls meet the street.
  float groundOcclusionHeight = 0.0f;
  float groundOcclusion = 0.6f;
  // How bright a material's own light is, times its colour (below 1 for a day scene, where a
  // lamp glows less against the daylight).
  float emissionStrength = 1.0f;
  // What the see-through texels of a glowing textured surface show (the panes of a wall's
  // windows, some of them): glass by day, lit rooms by night.
  glm::vec3 glowColor{0.32f, 0.38f, 0.46f};
  std::vector<GroundLight> groundLights;
};

}  // namespace engine
