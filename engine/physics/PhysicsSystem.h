#pragma once
// The physics world in the frame: after the components' physics steps of each fixed step it
// brings moved objects' poses to their bodies, steps the world, writes the dynamic bodies'
// poses back to their objects and delivers trigger and collision events to the components.
//
// Drawn poses between steps: frames and the 50 Hz steps do not line up, so a body drawn at its
// stepped pose would move in uneven jumps. Where frames follow the wall clock (a window), after
// the components' frame steps each body's object is placed between its poses of the last two
// steps, as far as the time since the last step is through the next one (so what is drawn,
// and the late steps such as a following camera, move evenly, one step behind). At the next
// frame's start the object goes back to its stepped pose before any game code runs, unless
// game code has placed it meanwhile. A body that jumped further than kTeleportDistance in a
// step, or that game code placed after the step, is drawn where it is. Headless (virtual
// clock) nothing is interpolated: a run repeats bit for bit and nobody looks.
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
  void BeginFrame(World& world) override;
  void FixedStep(World& world, float dt) override;
  void FrameStep(World& world, float dt) override;
  // Off: bodies are always drawn at their stepped poses.
  bool interpolate = true;
  static constexpr float kTeleportDistance = 5.0f;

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
  void RecordSteppedPoses();

  PhysicsWorld world_;
  std::vector<Rigidbody*> rigidbodies_;
  std::vector<Collider*> colliders_;
  std::map<BodyId, Ref<Object>> owners_;
};

}  // namespace engine
