/*
 * Turns Shape descriptions into Bullet collision shapes and wraps Bullet objects as bodies that
 * can enter and leave a world. BuildShape makes the shape, a body's constructor hangs a Bullet
 * object on it, and SetEnabled then calls the subclass's AddToWorld or RemoveFromWorld; a new body
 * starts outside the world. Bullet keeps raw pointers to shapes and motion states, so a body
 * leaves the world and drops its Bullet object before those are freed.
 */
#include "engine/physics/PhysicsBody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletMath.h"

namespace engine {

using bullet::ToBt;
using bullet::ToGlm;

OwnedShape::OwnedShape() = default;
OwnedShape::OwnedShape(OwnedShape&&) noexcept = default;
OwnedShape& OwnedShape::operator=(OwnedShape&&) noexcept = default;
OwnedShape::~OwnedShape() {
  // A compound refers to its children: release it first.
  root.reset();
  children.clear();
  // A mesh shape reads its triangles from here, so they too must outlive the root.
  mesh.reset();
}

// Appends 8 corners and 36 indices, turning each corner about the box's own centre before moving
// it there. The bits of i pick the signs: i = 5 sets x and z, giving (+x, -y, +z). Indices start
// at base, so the second box added to an empty mesh uses vertices 8 to 15.
void TriangleMesh::AddBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation) {
  const auto base = static_cast<unsigned>(vertices.size());
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 corner((i & 1) ? halfExtents.x : -halfExtents.x, (i & 2) ? halfExtents.y : -halfExtents.y,
                           (i & 4) ? halfExtents.z : -halfExtents.z);
    vertices.push_back(center + rotation * corner);
  }
  // Corner index bits: x = 1, y = 2, z = 4; two triangles per face.
  static constexpr unsigned kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                            {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
  for (const auto& face : kFaces) {
    for (unsigned corner : {face[0], face[1], face[2], face[0], face[2], face[3]}) {
      indices.push_back(base + corner);
    }
  }
}

void TriangleMesh::AddQuadUp(const glm::vec3& min, const glm::vec3& max) {
  const auto base = static_cast<unsigned>(vertices.size());
  vertices.push_back({min.x, max.y, min.z});
  vertices.push_back({max.x, max.y, min.z});
  vertices.push_back({max.x, max.y, max.z});
  vertices.push_back({min.x, max.y, max.z});
  // This winding makes the normals point to +y as long as min is below max in x and z; 0, 1, 2
  // would face down. min.y is not read.
  for (unsigned corner : {0u, 2u, 1u, 0u, 3u, 2u}) indices.push_back(base + corner);
}

// The caller must keep the whole result, not just root, for as long as a Bullet object uses it,
// since root may point into children or mesh.
OwnedShape BuildShape(const Shape& shape) {
  OwnedShape out;
  switch (shape.kind) {
    case Shape::Kind::Sphere: out.root = std::make_unique<btSphereShape>(shape.radius); break;
    case Shape::Kind::Plane:
      // The normal is brought to unit length but the constant is not rescaled: normal (0, 2, 0)
      // with constant 3 is the plane y = 3.
      out.root = std::make_unique<btStaticPlaneShape>(ToBt(glm::normalize(shape.normal)), shape.constant);
      break;
    case Shape::Kind::Mesh: {
      auto triangles = std::make_unique<btTriangleMesh>(true, false);
      const auto& v = shape.mesh.vertices;
      // Leftover indices that make no full triangle are dropped: 7 indices give 2 triangles. The
      // vertices are copied, so the Shape may go away afterwards.
      for (std::size_t i = 0; i + 2 < shape.mesh.indices.size(); i += 3) {
        triangles->addTriangle(ToBt(v[shape.mesh.indices[i]]), ToBt(v[shape.mesh.indices[i + 1]]),
                               ToBt(v[shape.mesh.indices[i + 2]]));
      }
      out.root = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
      out.mesh = std::move(triangles);
      break;
    }
    case Shape::Kind::Boxes: {
      // One centred, unturned box needs no compound. The match is exact, so a slight offset takes
      // the compound path, as does an empty list, which gives a compound without children.
      const bool single = shape.boxes.size() == 1 && shape.boxes[0].offset == glm::vec3(0.0f) &&
                          shape.boxes[0].rotation == glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
      if (single) {
        out.root = std::make_unique<btBoxShape>(ToBt(shape.boxes[0].halfExtents));
        break;
      }
      auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(shape.boxes.size()));
      for (const BoxPart& part : shape.boxes) {
        auto child = std::make_unique<btBoxShape>(ToBt(part.halfExtents));
        // The compound stores a bare pointer; out.children owns the child, whose address stays put
        // when the vector grows.
        compound->addChildShape(ToBt(part.offset, part.rotation), child.get());
        out.children.push_back(std::move(child));
      }
      out.root = std::move(compound);
      break;
    }
  }
  return out;
}

// --- PhysicsBody ------------------------------------------------------------------------------

PhysicsBody::PhysicsBody(btDiscreteDynamicsWorld& world, BodyId id, Kind kind, CollisionFilter filter, OwnedShape shape)
    : world_(world), shape_(std::move(shape)), filter_(filter), id_(id), kind_(kind) {}

PhysicsBody::~PhysicsBody() = default;

void PhysicsBody::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (enabled) {
    AddToWorld();
  } else {
    RemoveFromWorld();
  }
}

// The pose Bullet has now: after MoveTo on a kinematic body it stays the old one until the world
// steps.
glm::vec3 PhysicsBody::Position() const { return ToGlm(object_->getWorldTransform().getOrigin()); }

glm::quat PhysicsBody::Rotation() const { return ToGlm(object_->getWorldTransform().getRotation()); }

void PhysicsBody::SetPose(const glm::vec3& position, const glm::quat& rotation) {
  object_->setWorldTransform(ToBt(position, rotation));
  if (enabled_) world_.updateSingleAabb(object_.get());
}

// --- RigidBody --------------------------------------------------------------------------------

RigidBody::RigidBody(btDiscreteDynamicsWorld& world, BodyId id, const RigidBodyDesc& desc)
    : PhysicsBody(world, id, Kind::Rigid,
                  desc.defaultFilter
                      ? (desc.mass <= 0.0f || desc.shape.kind == Shape::Kind::Mesh ? CollisionFilter::Static()
                         : desc.kinematic                                          ? CollisionFilter::Agent()
                                                                                   : CollisionFilter::Dynamic())
                      : desc.filter,
                  BuildShape(desc.shape)),
      mass_(desc.shape.kind == Shape::Kind::Mesh ? 0.0f : desc.mass),
      kinematic_(mass_ > 0.0f && desc.kinematic) {
  name = desc.name;
  userData = desc.userData;
  const btTransform start = ToBt(desc.position, desc.rotation);
  btVector3 inertia(0, 0, 0);
  if (mass_ > 0.0f) shape_.root->calculateLocalInertia(mass_, inertia);
  // Static bodies have no motion state, so motionState_ stays null and their start pose comes from
  // m_startWorldTransform.
  if (mass_ > 0.0f) motionState_ = std::make_unique<btDefaultMotionState>(start);
  btRigidBody::btRigidBodyConstructionInfo info(mass_, motionState_.get(), shape_.root.get(), inertia);
  info.m_startWorldTransform = start;
  info.m_friction = desc.friction;
  info.m_restitution = desc.restitution;
  info.m_linearDamping = desc.linearDamping;
  info.m_angularDamping = desc.angularDamping;
  auto body = std::make_unique<btRigidBody>(info);
  body->setUserPointer(this);
  object_ = std::move(body);
  ApplyMotionType();
}

// Leaves the world here, while RemoveFromWorld can still be reached; the base destructor is too
// late for the virtual call. The object goes before motionState_, which it points to and which
// would otherwise be destroyed first.
RigidBody::~RigidBody() {
  SetEnabled(false);
  object_.reset();
}

btRigidBody& RigidBody::NativeBody() const { return static_cast<btRigidBody&>(*object_); }

void RigidBody::AddToWorld() {
  world_.addRigidBody(&NativeBody(), static_cast<int>(filter_.group), static_cast<int>(filter_.mask));
}

void RigidBody::RemoveFromWorld() { world_.removeRigidBody(&NativeBody()); }

void RigidBody::ApplyMotionType() {
  btRigidBody& body = NativeBody();
  int flags =
      body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (IsStatic()) {
    flags |= btCollisionObject::CF_STATIC_OBJECT;
    body.setCollisionFlags(flags);
    return;
  }
  if (kinematic_) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    // The world reads a kinematic body's pose from its motion state: start it where it is.
    motionState_->setWorldTransform(body.getWorldTransform());
    // Bullet derives a kinematic body's velocity from this earlier pose; a stale one would give a
    // false push on the first step.
    body.setInterpolationWorldTransform(body.getWorldTransform());
    body.setCollisionFlags(flags);
    // Zero stands for infinite mass in the solver; mass_ keeps the real value for a return to
    // dynamic.
    body.setMassProps(0.0f, btVector3(0, 0, 0));
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    body.setCollisionFlags(flags);
    btVector3 inertia(0, 0, 0);
    shape_.root->calculateLocalInertia(mass_, inertia);
    body.setMassProps(mass_, inertia);
    // setMassProps changes the local inertia; the world-space tensor must be rebuilt for the
    // current rotation.
    body.updateInertiaTensor();
    body.forceActivationState(DISABLE_DEACTIVATION);
  }
}

// Uses the add and remove hooks directly, so Enabled() stays true throughout. filter_ is not
// chosen again: a body built as dynamic keeps its group when made kinematic.
void RigidBody::SetKinematic(bool kinematic) {
  if (IsStatic() || kinematic == kinematic_) return;
  const bool wasEnabled = Enabled();
  // Bullet keeps per-body solver data keyed on the motion type: re-add the body after a change.
  if (wasEnabled) RemoveFromWorld();
  kinematic_ = kinematic;
  ApplyMotionType();
  if (wasEnabled) AddToWorld();
}

glm::vec3 RigidBody::Velocity() const { return ToGlm(NativeBody().getLinearVelocity()); }

void RigidBody::SetVelocity(const glm::vec3& velocity) {
  if (IsStatic()) return;
  NativeBody().setLinearVelocity(ToBt(velocity));
  NativeBody().activate(true);
}

glm::vec3 RigidBody::AngularVelocity() const { return ToGlm(NativeBody().getAngularVelocity()); }

void RigidBody::SetAngularVelocity(const glm::vec3& velocity) {
  if (IsStatic()) return;
  NativeBody().setAngularVelocity(ToBt(velocity));
  NativeBody().activate(true);
}

// Changes velocity by impulse / mass: 10 on a mass of 5 adds 2. Static and kinematic bodies have
// no finite mass to act on.
void RigidBody::ApplyCentralImpulse(const glm::vec3& impulse) {
  if (IsStatic() || kinematic_) return;
  NativeBody().applyCentralImpulse(ToBt(impulse));
  NativeBody().activate(true);
}

// A dynamic body keeps the velocity it had; a kinematic one is stopped.
void RigidBody::SetPose(const glm::vec3& position, const glm::quat& rotation) {
  const btTransform pose = ToBt(position, rotation);
  btRigidBody& body = NativeBody();
  if (motionState_) motionState_->setWorldTransform(pose);
  body.setWorldTransform(pose);
  // Nothing of the old pose may be interpolated into the new one.
  body.setInterpolationWorldTransform(pose);
  if (kinematic_) {
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
  }
  if (Enabled()) world_.updateSingleAabb(&body);
}

void RigidBody::MoveTo(const glm::vec3& position, const glm::quat& rotation) {
  if (!kinematic_) {
    SetPose(position, rotation);
    return;
  }
  // Bullet reads this pose in the next step and derives the velocity: 0.1 in a step of 1/60 s is 6
  // per second.
  motionState_->setWorldTransform(ToBt(position, rotation));
}

// --- TriggerVolume ----------------------------------------------------------------------------

TriggerVolume::TriggerVolume(btDiscreteDynamicsWorld& world, BodyId id, const TriggerDesc& desc)
    : PhysicsBody(world, id, Kind::Trigger, desc.filter, BuildShape(desc.shape)) {
  name = desc.name;
  userData = desc.userData;
  object_ = std::make_unique<btCollisionObject>();
  object_->setCollisionShape(shape_.root.get());
  object_->setWorldTransform(ToBt(desc.position, desc.rotation));
  // Overlaps are found but push nothing; having no motion state, the volume is placed through the
  // base SetPose.
  object_->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_KINEMATIC_OBJECT);
  object_->forceActivationState(DISABLE_DEACTIVATION);
  object_->setUserPointer(this);
}

TriggerVolume::~TriggerVolume() {
  SetEnabled(false);
  object_.reset();
}

void TriggerVolume::AddToWorld() {
  world_.addCollisionObject(object_.get(), static_cast<int>(filter_.group), static_cast<int>(filter_.mask));
}

void TriggerVolume::RemoveFromWorld() { world_.removeCollisionObject(object_.get()); }

}  // namespace engine
