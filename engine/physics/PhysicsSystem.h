#pragma once
// The physics world in the frame: after the components' physics steps of each fixed step it
// brings moved objects' poses to their bodies, steps the world, writes the dynamic bodies'
// poses back to their objects and delivers trigger and collision events to the components.
#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Collider;
class Object;
class Rigidbody;

class PhysicsSystem : public System {
 public:
  PhysicsSystem() = default;
  explicit PhysicsSystem(const PhysicsSettings& settings) : world_(settings) {}
  static PhysicsSystem& Of(World& world) { return world.GetSystem<PhysicsSystem>(); }

  PhysicsWorld& Physics() { return world_; }
  void FixedStep(World& world, float dt) override;

  // The object a body stands for (nullptr when gone).
  Object* ObjectOf(BodyId id) const;
  // Says which object a body stands for (bodies made outside the components).
  void Link(BodyId id, Object& object);
  void Unlink(BodyId id);

 private:
  friend class Collider;
  friend class Rigidbody;
  void Add(Rigidbody* body) { rigidbodies_.push_back(body); }
  void Remove(Rigidbody* body) { std::erase(rigidbodies_, body); }
  void Add(Collider* collider) { colliders_.push_back(collider); }
  void Remove(Collider* collider) { std::erase(colliders_, collider); }
  void PushPoses();
  void PullPoses();
  void Deliver();

  PhysicsWorld world_;
  std::vector<Rigidbody*> rigidbodies_;
  std::vector<Collider*> colliders_;
  std::map<BodyId, Ref<Object>> owners_;
};

}  // namespace engine
