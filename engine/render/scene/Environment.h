#pragma once
// Light, sky and fog of a view.
#include <glm/glm.hpp>

namespace engine {

struct Environment {
  glm::vec3 sunDirection = glm::normalize(glm::vec3(-0.35f, -0.8f, 0.45f));  // the way the light travels
  glm::vec3 sunColor{1.0f, 0.95f, 0.85f};
  glm::vec3 ambientSky{0.50f, 0.56f, 0.66f};     // ambient from above
  glm::vec3 ambientGround{0.30f, 0.27f, 0.24f};  // ambient from below
  glm::vec3 skyZenith{0.24f, 0.46f, 0.82f};
  glm::vec3 skyHorizon{0.74f, 0.83f, 0.93f};
  glm::vec3 skyGround{0.42f, 0.42f, 0.44f};
  glm::vec3 fogColor{0.74f, 0.83f, 0.93f};
  float fogStart = 80.0f;   // metres from the camera where fog begins
  float fogEnd = 420.0f;    // and where it covers everything
};

}  // namespace engine
