/*
 * Ties collider and rigidbody components to bodies in the physics world. A solid collider under an
 * active Rigidbody gets no body of its own: it makes the Rigidbody release its body, which is
 * built again from the box colliders when next asked for. Other colliders, triggers included, get
 * their own body on enabling and lose it on disabling. A Rigidbody can instead adopt a body made
 * elsewhere, which it links and switches on and off but does not remove.
 */
#include "engine/physics/Colliders.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

namespace {

// The Rigidbody a solid collider belongs to: on its object or the nearest above it.
Rigidbody* OwningRigidbody(const Collider& collider) {
  if (collider.isTrigger) return nullptr;
  Rigidbody* body = collider.GetObject().GetComponentInParent<Rigidbody>();
  // A disabled Rigidbody counts as none, so a collider attached meanwhile gets a body of its own.
  return body != nullptr && body->IsActiveAndEnabled() ? body : nullptr;
}

// The centre is scaled before it is turned: centre (1, 0, 0) at scale 2 lands 2 units along the
// object's turned x axis.
void Pose(const Object& object, glm::vec3 center, glm::vec3& position, glm::quat& rotation) {
  rotation = object.transform.Rotation();
  position = object.transform.Position() + rotation * (center * object.transform.LossyScale());
}

}  // namespace

// --- Collider ---------------------------------------------------------------------------------

void Collider::OnEnable() {
  PhysicsSystem::Of(GetWorld()).Add(this);
  Attach();
}

void Collider::OnDisable() {
  Detach();
  PhysicsSystem::Of(GetWorld()).Remove(this);
}

void Collider::Attach() {
  PhysicsSystem& system = PhysicsSystem::Of(GetWorld());
  attachedAsTrigger_ = isTrigger;
  if (Rigidbody* owner = OwningRigidbody(*this)) {
    owner->Release();  // rebuilt with this collider at its next use
    return;
  }
  Pose(GetObject(), Center(), placedAt_, placedRotation_);
  PhysicsWorld& physics = system.Physics();
  if (isTrigger) {
    TriggerDesc desc;
    desc.shape = MakeShape();
    desc.position = placedAt_;
    desc.rotation = placedRotation_;
    if (!useDefaultFilter) desc.filter = filter;
    desc.name = GetObject().name;
    body_ = physics.AddTrigger(desc).Id();
  } else {
    RigidBodyDesc desc;
    desc.shape = MakeShape();
    desc.position = placedAt_;
    desc.rotation = placedRotation_;
    desc.defaultFilter = useDefaultFilter;
    if (!useDefaultFilter) desc.filter = filter;
    desc.name = GetObject().name;
    body_ = physics.AddBody(desc).Id();
  }
  system.Link(body_, GetObject());
}

void Collider::Detach() {
  PhysicsSystem& system = PhysicsSystem::Of(GetWorld());
  // An id here means the collider made its own body. Without one it may be part of a Rigidbody's
  // body, which is released so that the next build takes in only the colliders enabled then.
  if (body_ != kNoBody) {
    system.Unlink(body_);
    system.Physics().Remove(body_);
    body_ = kNoBody;
  } else if (Rigidbody* owner = OwningRigidbody(*this)) {
    owner->Release();
  }
}

void Collider::OnDestroy() {}

// The shape takes half extents: size 2 at scale 3 gives 3 on that axis.
Shape BoxCollider::MakeShape() const { return Shape::Box(size * 0.5f * GetObject().transform.LossyScale()); }

Shape MeshCollider::MakeShape() const { return Shape::MeshOf(mesh); }

// --- Rigidbody --------------------------------------------------------------------------------

void Rigidbody::OnEnable() {
  PhysicsSystem::Of(GetWorld()).Add(this);
  // Only an adopted body needs switching on; the component's own is built at its first use.
  if (external_) {
    if (RigidBody* body = Body()) body->SetEnabled(true);
  }
}

void Rigidbody::OnDisable() {
  PhysicsSystem::Of(GetWorld()).Remove(this);
  if (external_) {
    if (RigidBody* body = Body()) body->SetEnabled(false);
    return;
  }
  Release();
}

void Rigidbody::OnDestroy() {
  if (external_) PhysicsSystem::Of(GetWorld()).Unlink(body_);
}

void Rigidbody::AttachBody(RigidBody& body, glm::vec3 offset) {
  // Must come before external_ is set: Release leaves adopted bodies alone, so the component's own
  // body would otherwise stay in the physics world.
  Release();
  external_ = true;
  body_ = body.Id();
  offset_ = offset;
  kinematic_ = body.IsKinematic();
  written_ = false;
  PhysicsSystem::Of(GetWorld()).Link(body_, GetObject());
}

void Rigidbody::Release() {
  if (external_ || body_ == kNoBody) return;
  PhysicsSystem& system = PhysicsSystem::Of(GetWorld());
  system.Unlink(body_);
  system.Physics().Remove(body_);
  body_ = kNoBody;
  written_ = false;
}

void Rigidbody::Build() {
  // Nothing is built while the component is inactive, so Body then returns null unless a body was
  // adopted.
  if (external_ || body_ != kNoBody || !IsActiveAndEnabled()) return;
  // The solid boxes of this object and of the children that have no Rigidbody of their own.
  std::vector<BoxPart> parts;
  const Object& self = GetObject();
  const glm::mat4 toLocal = glm::inverse(self.transform.LocalToWorld());
  const glm::quat inverseRotation = glm::inverse(self.transform.Rotation());
  for (BoxCollider* box : self.GetComponentsInChildren<BoxCollider>()) {
    if (box->isTrigger || !box->IsActiveAndEnabled()) continue;
    // A box that sits under a nearer Rigidbody is left to that one, so it is not counted twice.
    if (box->GetObject().GetComponentInParent<Rigidbody>() != this) continue;
    const Object& holder = box->GetObject();
    const glm::vec3 scale = holder.transform.LossyScale();
    const glm::vec3 world = holder.transform.TransformPoint(box->center);
    parts.push_back({box->size * 0.5f * scale, glm::vec3(toLocal * glm::vec4(world, 1.0f)),
                     inverseRotation * holder.transform.Rotation()});
  }
  // With no solid box the body still needs a shape, and gets a cube 0.5 on a side.
  if (parts.empty()) parts.push_back({glm::vec3(0.25f), glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)});
  RigidBodyDesc desc;
  desc.shape = Shape::Compound(std::move(parts));
  // Keeps the mass above zero: 0 or a negative value becomes 0.001.
  desc.mass = std::max(mass, 1e-3f);
  desc.kinematic = kinematic_;
  desc.position = self.transform.Position();
  desc.rotation = self.transform.Rotation();
  desc.friction = friction;
  desc.linearDamping = linearDamping;
  desc.angularDamping = angularDamping;
  desc.name = self.name;
  // A kinematic body moved by game code still meets dynamic ones and triggers as a mover.
  desc.defaultFilter = false;
  desc.filter = filter;
  PhysicsSystem& system = PhysicsSystem::Of(GetWorld());
  body_ = system.Physics().AddBody(desc).Id();
  offset_ = glm::vec3(0.0f);
  system.Link(body_, GetObject());
}

glm::vec3 Rigidbody::SteppedPosition() const { return stepped_ ? steppedPosition_ : GetObject().transform.Position(); }
glm::quat Rigidbody::SteppedRotation() const { return stepped_ ? steppedRotation_ : GetObject().transform.Rotation(); }

RigidBody* Rigidbody::Body() const {
  // Built on demand, so even a const getter such as Velocity can add a body to the physics world.
  if (body_ == kNoBody && !external_) const_cast<Rigidbody*>(this)->Build();
  if (body_ == kNoBody) return nullptr;
  return PhysicsSystem::Of(GetWorld()).Physics().FindRigid(body_);
}

bool Rigidbody::IsKinematic() const {
  const RigidBody* body = Body();
  return body ? body->IsKinematic() : kinematic_;
}

void Rigidbody::SetKinematic(bool kinematic) {
  // Stored before Body is called, as that call may build the body from this value. With no body
  // now, a later build picks it up.
  kinematic_ = kinematic;
  if (RigidBody* body = Body()) body->SetKinematic(kinematic);
}

glm::vec3 Rigidbody::Velocity() const {
  const RigidBody* body = Body();
  return body ? body->Velocity() : glm::vec3(0.0f);
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
  // With no body the velocity is dropped, not kept for a later build.
  if (RigidBody* body = Body()) body->SetVelocity(velocity);
}

glm::vec3 Rigidbody::AngularVelocity() const {
  const RigidBody* body = Body();
  return body ? body->AngularVelocity() : glm::vec3(0.0f);
}

void Rigidbody::SetAngularVelocity(const glm::vec3& velocity) {
  if (RigidBody* body = Body()) body->SetAngularVelocity(velocity);
}

}  // namespace engine
