/*
 * Moves the object toward its target in fixed steps, landing exactly on it once it is within one
 * step's reach.
 */
#include "game/session/CarAnimation.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

void CarAnimation::FixedUpdate() {
  const engine::Object* goal = target.Get();
  if (goal == nullptr) return;
  engine::Transform& own = GetObject().transform;
  const glm::vec3 here = own.Position();
  const glm::vec3 there = goal->transform.Position();
  const glm::vec3 toward = there - here;
  const float distance = glm::length(toward);
  const float step = kSpeed * engine::World::kFixedStep;
  // Snapping also covers a distance of zero, which the division could not take.
  own.SetPosition(distance <= step ? there : here + toward * (step / distance));
}
