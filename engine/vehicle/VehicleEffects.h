#pragma once
// Puffs of exhaust at the tail while the engine runs (a burst of them when the car pulls away
// hard) and dust thrown up at the wheels under hard braking: small blobs that drift, swell and
// fade, left behind in the world where they were let out. Drawn by an instanced mesh renderer
// on a child object, and only where something draws them: headless runs let none out.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"

namespace engine {

class MeshRenderer;

class VehicleEffects : public Component {
 public:
  static constexpr int kMostPuffs = 64;

  VehicleEffects() = default;
  VehicleEffects(const VehicleEffects& other)
      : Component(other), exhaust(other.exhaust), wheels(other.wheels), hardBraking(other.hardBraking) {}

  glm::vec3 exhaust{0.5f, 0.3f, -2.3f};  // the pipe's end, in the car's space
  std::vector<glm::vec3> wheels;         // where the tyres touch the road, in the car's space
  float hardBraking = 5.0f;              // m/s^2 of slowing that raises dust

  struct Puff {
    glm::vec3 position, velocity;
    float age = 0.0f, life = 1.0f;
    float startSize = 0.1f, endSize = 0.5f;
    glm::vec4 color{1.0f};
  };
  const std::vector<Puff>& Puffs() const { return puffs_; }

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  void LetOut(glm::vec3 at, glm::vec3 velocity, float life, float startSize, float endSize, glm::vec4 color);

  std::vector<Puff> puffs_;
  Ref<MeshRenderer> renderer_;
  Random random_{11};
  float untilExhaust_ = 0.0f;
  float untilDust_ = 0.0f;
  float lastSpeed_ = 0.0f;
};

}  // namespace engine
