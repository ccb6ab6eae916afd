/*
 * Turns an object a little each frame, scaled by the frame time so that the rate does not depend
 * on the frame rate.
 */
#include "game/session/SelfRotate.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace Velmora {

void SelfRotate::Update() {
  glm::vec3 around(0.0f);
  switch (axis) {
    case Axis::X: around = {1.0f, 0.0f, 0.0f}; break;
    case Axis::Y: around = {0.0f, 1.0f, 0.0f}; break;
    case Axis::Z: around = {0.0f, 0.0f, 1.0f}; break;
    default: return;  // not an axis: nothing turns
  }
  engine::Transform& own = GetObject().transform;
  // Multiplying on the right turns about the object's own axis, and normalising stops rounding
  // errors from building up. At 90 degrees per second, a frame of 0.02 s turns 1.8 degrees.
  own.localRotation =
      glm::normalize(own.localRotation * glm::angleAxis(glm::radians(speed * GetWorld().DeltaTime()), around));
}

}  // namespace Velmora
