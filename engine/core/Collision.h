#pragma once
#include <glm/glm.hpp>

namespace engine {

class Object;

// What a component learns when its body hits another body.
struct Collision {
  Object* other = nullptr;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  glm::vec3 relativeVelocity{0.0f};
};

}  // namespace engine
