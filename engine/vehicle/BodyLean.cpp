#include "engine/vehicle/BodyLean.h"

#include <algorithm>

namespace engine {

void BodyLean::Step(glm::vec3 acceleration, float dt) {
  // Turning right the chassis accelerates to the right and the body leans out to the left;
  // braking it accelerates backwards and the nose goes down.
  const float rollTarget = std::clamp(acceleration.x * rollPerAcceleration, -maxRoll, maxRoll);
  const float pitchTarget = std::clamp(-acceleration.z * pitchPerAcceleration, -maxPitch, maxPitch);
  auto spring = [&](float& angle, float& rate, float target, float limit) {
    rate += (stiffness * (target - angle) - damping * rate) * dt;
    angle = std::clamp(angle + rate * dt, -limit, limit);
  };
  spring(roll_, rollRate_, rollTarget, maxRoll);
  spring(pitch_, pitchRate_, pitchTarget, maxPitch);
}

glm::quat BodyLean::Rotation() const {
  return glm::angleAxis(pitch_, glm::vec3(1, 0, 0)) * glm::angleAxis(roll_, glm::vec3(0, 0, 1));
}

}  // namespace engine
