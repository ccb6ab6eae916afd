#include "engine/vehicle/ChaseCamera.h"

#include <cmath>
#include <numbers>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/scene/Camera.h"

namespace engine {

namespace {

float HeadingOf(const glm::quat& rotation) {
  const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
  return std::atan2(forward.x, forward.z);
}

float WrapAngle(float angle) {
  constexpr float pi = std::numbers::pi_v<float>;
  while (angle > pi) angle -= 2.0f * pi;
  while (angle < -pi) angle += 2.0f * pi;
  return angle;
}

}  // namespace

void ChaseCamera::ChangeView() {
  view_ = (view_ == kThirdPerson && hoodViewEnabled) ? kHoodView : kThirdPerson;
  if (view_ == kThirdPerson) placed_ = false;  // back behind the car at once
}

void ChaseCamera::Snap() { Place(0.0f, true); }

void ChaseCamera::Start() { Snap(); }

void ChaseCamera::LateUpdate() { Place(GetWorld().DeltaTime(), !placed_); }

void ChaseCamera::Place(float dt, bool snap) {
  Object* car = target.Get();
  if (car == nullptr) return;
  Transform& own = GetTransform();
  Camera* camera = GetObject().GetComponent<Camera>();
  const Transform& carTransform = car->transform;

  if (view_ == kHoodView) {
    own.SetPositionAndRotation(carTransform.TransformPoint(hoodPosition), carTransform.Rotation());
    if (camera != nullptr) camera->fieldOfView = hoodFieldOfView;
    placed_ = false;
    return;
  }

  // Third person: the heading eases towards the car's, the position towards the point behind.
  const float carHeading = HeadingOf(carTransform.Rotation());
  if (snap) {
    heading_ = carHeading;
  } else {
    heading_ = WrapAngle(heading_ + WrapAngle(carHeading - heading_) * (1.0f - std::exp(-headingRate * dt)));
  }
  const glm::quat yaw = glm::angleAxis(heading_, glm::vec3(0.0f, 1.0f, 0.0f));
  const glm::vec3 pivot = carTransform.Position() + lookOffset;
  glm::vec3 wanted = carTransform.Position() + yaw * chaseOffset;

  // Never behind a wall: the camera stops in front of the first static thing in the way.
  PhysicsWorld& physics = PhysicsSystem::Of(GetWorld()).Physics();
  if (auto hit = physics.RayCast(pivot, wanted, collision_group::kStatic)) {
    const glm::vec3 toPivot = glm::normalize(pivot - wanted);
    wanted = hit->point + toPivot * wallClearance;
  }
  position_ = snap ? wanted : glm::mix(position_, wanted, 1.0f - std::exp(-followRate * dt));
  // A lagging camera could cut a corner into a building: check the eased point too.
  if (auto hit = physics.RayCast(pivot, position_, collision_group::kStatic)) {
    position_ = hit->point + glm::normalize(pivot - position_) * wallClearance;
  }
  const glm::vec3 look = pivot - position_;
  const glm::quat rotation = glm::length(look) > 1e-4f
                                 ? glm::quatLookAtLH(glm::normalize(look), glm::vec3(0.0f, 1.0f, 0.0f))
                                 : carTransform.Rotation();
  own.SetPositionAndRotation(position_, rotation);
  if (camera != nullptr) camera->fieldOfView = chaseFieldOfView;
  placed_ = true;
}

}  // namespace engine
