#pragma once
// How far a car's body leans on its springs: it rolls out of a turn and pitches forward under
// braking (back when it pulls away), in proportion to the acceleration its chassis feels, and
// settles like a damped spring. Only the drawn body leans; the physics does not see it.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class BodyLean {
 public:
  float rollPerAcceleration = 0.0075f;   // radians of roll per m/s^2 across the car
  float pitchPerAcceleration = 0.0055f;  // radians of pitch per m/s^2 along it
  float maxRoll = 0.07f;                 // radians
  float maxPitch = 0.05f;
  float stiffness = 90.0f;  // 1/s^2: how briskly the body follows
  float damping = 13.0f;    // 1/s: how soon it stops rocking

  // One step with the chassis's acceleration in its own space (x right, y up, z forward).
  void Step(glm::vec3 acceleration, float dt);

  // Positive roll turns the roof to the left (about the forward axis); positive pitch puts the
  // nose down (about the right axis).
  float Roll() const { return roll_; }
  float Pitch() const { return pitch_; }
  glm::quat Rotation() const;

 private:
  float roll_ = 0.0f, pitch_ = 0.0f;
  float rollRate_ = 0.0f, pitchRate_ = 0.0f;
};

}  // namespace engine
