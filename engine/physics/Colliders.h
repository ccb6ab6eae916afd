#pragma once
// Physics components. A Rigidbody makes its object a moving body shaped by the solid box
// colliders on it and below it; a BoxCollider or MeshCollider without a Rigidbody above it is a
// static collider; a BoxCollider marked as a trigger is a trigger volume that follows its
// object. Switching a collider off (or hiding its object) takes it out of the world.
//
// When a body enters a trigger volume, the components of the body's object get
// OnTriggerEnter(volume's object), once per entry. When two solid bodies start touching, the
// components of both objects get OnCollisionEnter with the other object.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {

class PhysicsSystem;

class Collider : public Component {
 public:
  Collider() = default;
  Collider(const Collider& other)
      : Component(other), isTrigger(other.isTrigger), filter(other.filter), useDefaultFilter(other.useDefaultFilter) {}
  bool isTrigger = false;
  // Which bodies it meets; by default what its kind calls for (CollisionFilter).
  CollisionFilter filter;
  bool useDefaultFilter = true;

  // The world body standing for this collider on its own (a static collider or a trigger);
  // kNoBody while part of a Rigidbody or switched off.
  BodyId OwnBody() const { return body_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  virtual Shape MakeShape() const = 0;
  // Where the shape sits in the object's space.
  virtual glm::vec3 Center() const { return glm::vec3(0.0f); }

 private:
  friend class PhysicsSystem;
  friend class Rigidbody;
  void Attach();
  void Detach();
  BodyId body_ = kNoBody;
  bool attachedAsTrigger_ = false;  // a change of isTrigger is applied at the next step
  glm::vec3 placedAt_{0.0f};
  glm::quat placedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  BoxCollider(glm::vec3 boxSize, glm::vec3 boxCenter = glm::vec3(0.0f)) : center(boxCenter), size(boxSize) {}
  BoxCollider(const BoxCollider& other) : Collider(other), center(other.center), size(other.size) {}
  glm::vec3 center{0.0f};  // in the object's space
  glm::vec3 size{1.0f};

 protected:
  Shape MakeShape() const override;
  glm::vec3 Center() const override { return center; }
};

// Static triangles (the city's ground, kerbs and buildings).
class MeshCollider : public Collider {
 public:
  MeshCollider() = default;
  explicit MeshCollider(TriangleMesh triangles) : mesh(std::move(triangles)) {}
  MeshCollider(const MeshCollider& other) : Collider(other), mesh(other.mesh) {}
  TriangleMesh mesh;

 protected:
  Shape MakeShape() const override;
};

class Rigidbody : public Component {
 public:
  Rigidbody() = default;
  Rigidbody(const Rigidbody& other)
      : Component(other),
        mass(other.mass),
        friction(other.friction),
        filter(other.filter),
        linearDamping(other.linearDamping),
        angularDamping(other.angularDamping),
        kinematic_(other.kinematic_) {}

  float mass = 1.0f;
  float friction = 0.6f;
  // Which bodies it meets; movers driven along paths use CollisionFilter::Agent().
  CollisionFilter filter = CollisionFilter::Dynamic();
  float linearDamping = 0.0f;
  float angularDamping = 0.05f;

  bool IsKinematic() const;
  void SetKinematic(bool kinematic);
  glm::vec3 Velocity() const;
  void SetVelocity(const glm::vec3& velocity);
  glm::vec3 AngularVelocity() const;
  void SetAngularVelocity(const glm::vec3& velocity);

  // A body made elsewhere (a vehicle's chassis) that this component stands for; `offset` is
  // where the body's origin sits in the object's space.
  void AttachBody(RigidBody& body, glm::vec3 offset);
  RigidBody* Body() const;
  BodyId Id() const { return body_; }

  // Where the object stood after the last physics step. Between steps, in a window, its
  // transform is drawn part of the way from the step before (PhysicsSystem.h); this is the
  // pose the physics has.
  glm::vec3 SteppedPosition() const;
  glm::quat SteppedRotation() const;
  // Whether the transform shows a pose between two steps just now.
  bool Interpolated() const { return shown_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsSystem;
  friend class Collider;
  void Build();
  void Release();

  bool kinematic_ = false;
  bool external_ = false;
  BodyId body_ = kNoBody;
  glm::vec3 offset_{0.0f};
  bool written_ = false;  // the object's pose below was written by physics
  glm::vec3 writtenPosition_{0.0f};
  glm::quat writtenRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  // The object's pose after the last two steps, and the pose drawn between them.
  bool stepped_ = false;
  glm::vec3 previousPosition_{0.0f}, steppedPosition_{0.0f}, shownPosition_{0.0f};
  glm::quat previousRotation_{1.0f, 0.0f, 0.0f, 0.0f}, steppedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat shownRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  bool shown_ = false;
};

}  // namespace engine
