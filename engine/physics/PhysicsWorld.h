#pragma once
// The physics world on Bullet. Step() advances one fixed step of 0.02 s (in substeps) and then
// lists what began in that step: bodies that entered trigger volumes (once per entry) and pairs
// of solid bodies that came into contact. Events name bodies by id, so a handler may remove
// bodies while the caller walks the list.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Clock.h"
#include "engine/physics/PhysicsBody.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btConstraintSolver;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;

namespace engine {

struct TriggerEntry {
  BodyId volume = kNoBody;
  BodyId body = kNoBody;
};

struct ContactBegin {
  BodyId a = kNoBody;
  BodyId b = kNoBody;
  glm::vec3 point{0.0f};             // on b
  glm::vec3 normal{0.0f};            // from b towards a
  glm::vec3 relativeVelocity{0.0f};  // a's velocity minus b's before the step
};

struct RayHit {
  BodyId body = kNoBody;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float fraction = 1.0f;  // along the ray, 0 at its start
};

struct PhysicsSettings {
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};
  int substeps = 2;  // per fixed step; the vehicle suspension wants 0.01 s
};

class PhysicsWorld {
 public:
  static constexpr float kFixedStep = engine::kFixedStep;

  explicit PhysicsWorld(const PhysicsSettings& settings = {});
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  RigidBody& AddBody(const RigidBodyDesc& desc);
  TriggerVolume& AddTrigger(const TriggerDesc& desc);
  void Remove(BodyId id);
  PhysicsBody* Find(BodyId id) const;
  RigidBody* FindRigid(BodyId id) const;
  std::size_t BodyCount() const { return bodies_.size(); }

  void Step();
  double SimulatedTime() const { return time_; }
  int Substeps() const { return substeps_; }
  const std::vector<TriggerEntry>& TriggerEntries() const { return triggerEntries_; }
  const std::vector<ContactBegin>& Contacts() const { return contacts_; }

  // The nearest enabled solid body the ray from `from` to `to` meets (triggers never), with
  // bodies outside `mask` and the body `ignore` left out.
  std::optional<RayHit> RayCast(const glm::vec3& from, const glm::vec3& to, std::uint16_t mask = collision_group::kAll,
                                BodyId ignore = kNoBody) const;

  btDiscreteDynamicsWorld& Native() const { return *world_; }

 private:
  void CollectEvents();
  // Makes the Bullet world (anew), with nothing in it.
  void Build();

  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  glm::vec3 gravity_;
  int substeps_;
  double time_ = 0.0;
  BodyId nextId_ = 1;
  std::map<BodyId, std::unique_ptr<PhysicsBody>> bodies_;

  // Pairs (lower id << 32 | higher id) touching at the end of the last step, sorted.
  std::vector<std::uint64_t> touchingTriggers_;
  std::vector<std::uint64_t> touchingBodies_;
  std::vector<TriggerEntry> triggerEntries_;
  std::vector<ContactBegin> contacts_;
};

}  // namespace engine
