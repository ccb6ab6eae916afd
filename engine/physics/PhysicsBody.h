#pragma once
// Bodies of the physics world. A RigidBody is static (mass 0), dynamic or kinematic and collides;
// a TriggerVolume only reports what enters it. Both can be switched off (taken out of the
// world) and on again. The world owns them; they are reached by reference or by id.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/CollisionFilter.h"
#include "engine/physics/Shape.h"

class btCollisionObject;
class btCollisionShape;
class btStridingMeshInterface;
class btDiscreteDynamicsWorld;
class btRigidBody;
struct btDefaultMotionState;

namespace engine {

using BodyId = std::uint32_t;
inline constexpr BodyId kNoBody = 0;

// A Bullet shape with the child shapes a compound refers to.
struct OwnedShape {
  std::unique_ptr<btCollisionShape> root;
  std::vector<std::unique_ptr<btCollisionShape>> children;
  std::unique_ptr<btStridingMeshInterface> mesh;
  OwnedShape();
  OwnedShape(OwnedShape&&) noexcept;
  OwnedShape& operator=(OwnedShape&&) noexcept;
  ~OwnedShape();
};
OwnedShape BuildShape(const Shape& shape);

class PhysicsBody {
 public:
  enum class Kind { Rigid, Trigger };
  virtual ~PhysicsBody();
  PhysicsBody(const PhysicsBody&) = delete;
  PhysicsBody& operator=(const PhysicsBody&) = delete;

  BodyId Id() const { return id_; }
  Kind GetKind() const { return kind_; }
  const CollisionFilter& Filter() const { return filter_; }
  // Who this body stands for (the engine puts its object here); never touched by physics.
  void* userData = nullptr;
  std::string name;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  glm::vec3 Position() const;
  glm::quat Rotation() const;
  // Places the body at once (a teleport; for a kinematic body, the pose it moves to).
  virtual void SetPose(const glm::vec3& position, const glm::quat& rotation);

  btCollisionObject& Native() const { return *object_; }

 protected:
  PhysicsBody(btDiscreteDynamicsWorld& world, BodyId id, Kind kind, CollisionFilter filter, OwnedShape shape);
  virtual void AddToWorld() = 0;
  virtual void RemoveFromWorld() = 0;

  btDiscreteDynamicsWorld& world_;
  std::unique_ptr<btCollisionObject> object_;
  OwnedShape shape_;
  CollisionFilter filter_;

 private:
  friend class PhysicsWorld;
  BodyId id_;
  Kind kind_;
  bool enabled_ = false;
};

struct RigidBodyDesc {
  Shape shape;
  float mass = 0.0f;  // 0: a static collider that never moves
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool kinematic = false;
  CollisionFilter filter = CollisionFilter::Dynamic();  // statics get CollisionFilter::Static()
  bool defaultFilter = true;                            // pick the filter from the motion type
  float friction = 0.6f;
  float restitution = 0.0f;
  float linearDamping = 0.0f;
  float angularDamping = 0.0f;
  std::string name;
  void* userData = nullptr;
};

class RigidBody final : public PhysicsBody {
 public:
  ~RigidBody() override;

  bool IsStatic() const { return mass_ <= 0.0f; }
  float Mass() const { return mass_; }
  bool IsKinematic() const { return kinematic_; }
  // A kinematic body is moved by SetPose only and pushes dynamic bodies aside; a dynamic one
  // follows forces. Static bodies stay static.
  void SetKinematic(bool kinematic);

  glm::vec3 Velocity() const;
  void SetVelocity(const glm::vec3& velocity);
  glm::vec3 AngularVelocity() const;
  void SetAngularVelocity(const glm::vec3& velocity);
  void ApplyCentralImpulse(const glm::vec3& impulse);

  // A teleport: the body is there at once and keeps no velocity from the jump.
  void SetPose(const glm::vec3& position, const glm::quat& rotation) override;
  // Kinematic bodies: the pose to reach by the end of the next step; the velocity the world
  // derives from the move pushes dynamic bodies aside.
  void MoveTo(const glm::vec3& position, const glm::quat& rotation);

  btRigidBody& NativeBody() const;

 private:
  friend class PhysicsWorld;
  RigidBody(btDiscreteDynamicsWorld& world, BodyId id, const RigidBodyDesc& desc);
  void AddToWorld() override;
  void RemoveFromWorld() override;
  void ApplyMotionType();

  std::unique_ptr<btDefaultMotionState> motionState_;
  glm::vec3 velocityBeforeStep_{0.0f};
  float mass_;
  bool kinematic_;
};

struct TriggerDesc {
  Shape shape;
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  CollisionFilter filter = CollisionFilter::Trigger();
  std::string name;
  void* userData = nullptr;
};

class TriggerVolume final : public PhysicsBody {
 public:
  ~TriggerVolume() override;

 private:
  friend class PhysicsWorld;
  TriggerVolume(btDiscreteDynamicsWorld& world, BodyId id, const TriggerDesc& desc);
  void AddToWorld() override;
  void RemoveFromWorld() override;
};

}  // namespace engine
