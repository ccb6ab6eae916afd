/*
 * Keeps object transforms and physics bodies in agreement around each step. FixedStep pushes
 * transforms moved by game code into the bodies, steps the world, pulls dynamic poses back, then
 * sends trigger and collision events. Between steps FrameStep writes a blended pose into the
 * transform for drawing, and BeginFrame takes it out again; it must run before the next FixedStep,
 * or PushPoses would take the blended pose for a move by game code.
 */
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/physics/Colliders.h"

namespace engine {

namespace {

constexpr float kKinematicJump = 2.0f;  // a kinematic body jumping further is placed, not moved

// Takes the absolute dot product because q and -q are the same rotation. The limits let through
// about 0.00001 of distance and 0.05 degrees of turn.
bool SamePose(glm::vec3 a, glm::quat qa, glm::vec3 b, glm::quat qb) {
  return glm::distance(a, b) < 1e-5f && std::abs(glm::dot(qa, qb)) > 1.0f - 1e-7f;
}

}  // namespace

Object* PhysicsSystem::ObjectOf(BodyId id) const {
  auto found = owners_.find(id);
  return found == owners_.end() ? nullptr : found->second.Get();
}

void PhysicsSystem::Link(BodyId id, Object& object) { owners_[id] = &object; }

void PhysicsSystem::Unlink(BodyId id) { owners_.erase(id); }

void PhysicsSystem::PushPoses() {
  for (Rigidbody* component : std::vector<Rigidbody*>(rigidbodies_)) {
    RigidBody* body = component->Body();
    if (body == nullptr || !body->Enabled()) continue;
    const Transform& transform = component->GetObject().transform;
    const glm::quat rotation = transform.Rotation();
    // The offset turns with the object: at (10, 0, 0), turned 90 degrees about y, an offset of (0,
    // 0, 1) puts the body at (11, 0, 0).
    const glm::vec3 position = transform.Position() + rotation * component->offset_;
    if (body->IsKinematic()) {
      if (SamePose(position, rotation, body->Position(), body->Rotation())) continue;
      // MoveTo gives the body a speed that shoves others, so a jump of 5 is placed without
      // velocity, while one of exactly 2 is still moved.
      if (glm::distance(position, body->Position()) > kKinematicJump) {
        body->SetPose(position, rotation);
      } else {
        body->MoveTo(position, rotation);
      }
    } else if (!component->written_ ||
               !SamePose(transform.Position(), rotation, component->writtenPosition_, component->writtenRotation_)) {
      // Moved by game code since physics last placed it.
      body->SetPose(position, rotation);
    }
  }
  for (Collider* collider : std::vector<Collider*>(colliders_)) {
    // A body's kind is fixed when it is made, so a changed isTrigger needs a new one. The loop
    // runs over a copy in case Detach and Attach alter colliders_.
    if (collider->isTrigger != collider->attachedAsTrigger_) {
      collider->Detach();
      collider->Attach();
    }
  }
  for (Collider* collider : colliders_) {
    if (collider->body_ == kNoBody) continue;
    PhysicsBody* body = world_.Find(collider->body_);
    if (body == nullptr) continue;
    const Object& object = collider->GetObject();
    const glm::quat rotation = object.transform.Rotation();
    const glm::vec3 position =
        object.transform.Position() + rotation * (collider->Center() * object.transform.LossyScale());
    if (SamePose(position, rotation, collider->placedAt_, collider->placedRotation_)) continue;
    collider->placedAt_ = position;
    collider->placedRotation_ = rotation;
    body->SetPose(position, rotation);
  }
}

void PhysicsSystem::PullPoses() {
  for (Rigidbody* component : rigidbodies_) {
    RigidBody* body = component->Body();
    if (body == nullptr || !body->Enabled() || body->IsKinematic() || body->IsStatic()) continue;
    const glm::quat rotation = body->Rotation();
    const glm::vec3 position = body->Position() - rotation * component->offset_;
    Transform& transform = component->GetObject().transform;
    transform.SetPositionAndRotation(position, rotation);
    component->written_ = true;
    // Read back from the transform, not taken from position, so rounding on the way through it
    // does not look like a move by game code in PushPoses.
    component->writtenPosition_ = transform.Position();
    component->writtenRotation_ = transform.Rotation();
  }
}

void PhysicsSystem::Deliver() {
  // Copies: handlers may add or remove bodies, and the next step replaces the lists.
  const std::vector<TriggerEntry> entries = world_.TriggerEntries();
  const std::vector<ContactBegin> contacts = world_.Contacts();
  for (const TriggerEntry& entry : entries) {
    // Looked up per entry, so an object unlinked by an earlier handler is skipped.
    Object* volume = ObjectOf(entry.volume);
    Object* body = ObjectOf(entry.body);
    // A body never enters the volumes of its own object tree.
    if (volume == nullptr || body == nullptr || &volume->Root() == &body->Root()) continue;
    body->SendTriggerEnter(*volume);
  }
  for (const ContactBegin& contact : contacts) {
    Object* a = ObjectOf(contact.a);
    Object* b = ObjectOf(contact.b);
    if (a == nullptr || b == nullptr) continue;
    a->SendCollisionEnter(Collision{b, contact.point, contact.normal, contact.relativeVelocity});
    // The first handler may have removed either object. The second gets the normal and velocity
    // negated, as seen from its own side.
    if (ObjectOf(contact.a) == nullptr || ObjectOf(contact.b) == nullptr) continue;
    b->SendCollisionEnter(Collision{a, contact.point, -contact.normal, -contact.relativeVelocity});
  }
}

void PhysicsSystem::FixedStep(World& world, float /*dt*/) {
  PushPoses();
  world_.Step();
  PullPoses();
  // The stepped poses only feed drawing between steps, which a virtual clock never does.
  if (interpolate && !world.GetClock().IsVirtual()) RecordSteppedPoses();
  // Comes last, so that a pose set by a handler differs from the recorded one and FrameStep leaves
  // it alone.
  Deliver();
}

void PhysicsSystem::RecordSteppedPoses() {
  for (Rigidbody* component : rigidbodies_) {
    const RigidBody* body = component->Body();
    if (body == nullptr || !body->Enabled() || body->IsStatic()) {
      component->stepped_ = false;
      continue;
    }
    const Transform& transform = component->GetObject().transform;
    const glm::vec3 position = transform.Position();
    const glm::quat rotation = transform.Rotation();
    // On the first step after a gap both poses are the same, so nothing is blended from an old or
    // zero pose.
    component->previousPosition_ = component->stepped_ ? component->steppedPosition_ : position;
    component->previousRotation_ = component->stepped_ ? component->steppedRotation_ : rotation;
    component->steppedPosition_ = position;
    component->steppedRotation_ = rotation;
    component->stepped_ = true;
  }
}

void PhysicsSystem::FrameStep(World& world, float /*dt*/) {
  if (!interpolate || world.GetClock().IsVirtual()) return;
  const float through = static_cast<float>(std::clamp(world.FixedStepFraction(), 0.0, 1.0));
  for (Rigidbody* component : rigidbodies_) {
    if (!component->stepped_) continue;
    Transform& transform = component->GetObject().transform;
    // Placed by game code since the step, or a jump: drawn where it is.
    if (!SamePose(transform.Position(), transform.Rotation(), component->steppedPosition_,
                  component->steppedRotation_) ||
        glm::distance(component->previousPosition_, component->steppedPosition_) > kTeleportDistance) {
      continue;
    }
    // Drawing lags by up to one step: going from x = 0 to x = 0.4 with through = 0.25 shows x =
    // 0.1.
    const glm::vec3 position = glm::mix(component->previousPosition_, component->steppedPosition_, through);
    const glm::quat rotation = glm::slerp(component->previousRotation_, component->steppedRotation_, through);
    transform.SetPositionAndRotation(position, rotation);
    component->shownPosition_ = transform.Position();
    component->shownRotation_ = transform.Rotation();
    component->shown_ = true;
  }
}

void PhysicsSystem::BeginFrame(World& /*world*/) {
  for (Rigidbody* component : rigidbodies_) {
    if (!component->shown_) continue;
    component->shown_ = false;
    Transform& transform = component->GetObject().transform;
    // A pose changed by game code since FrameStep is kept, and PushPoses then passes it to the
    // body.
    if (SamePose(transform.Position(), transform.Rotation(), component->shownPosition_, component->shownRotation_)) {
      transform.SetPositionAndRotation(component->steppedPosition_, component->steppedRotation_);
    }
  }
}

}  // namespace engine
