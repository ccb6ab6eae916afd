/*
 * Steps a Bullet world at a fixed rate and turns its contact manifolds into lists of what began in
 * the latest step. Step() notes the bodies' speeds, simulates, then has CollectEvents() compare
 * the touching pairs with those kept from the step before, so a lasting touch is reported once.
 * The map owns the bodies, and the user pointers on Bullet's objects lead back to them for events
 * and ray casts. Both event lists hold until the next step refills them.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletMath.h"

namespace engine {

using bullet::ToBt;
using bullet::ToGlm;

namespace {

// Bullet may name the two bodies of a manifold either way round, so the ids are ordered first: (7,
// 3) and (3, 7) both give 3 << 32 | 7. CollectEvents() takes the key apart by the same layout.
std::uint64_t PairKey(BodyId a, BodyId b) {
  if (a > b) std::swap(a, b);
  return (static_cast<std::uint64_t>(a) << 32) | b;
}

// Contact points closer than this count as touching; resting bodies sit a little inside.
constexpr float kTouchDistance = 0.001f;

// Bullet's default pools hold 4096 contact manifolds and 4096 pair algorithms (about 4.4 MB,
// all touched at start). Scenes with dozens of moving bodies keep well under a hundred alive;
// past the pools Bullet allocates from the heap, so smaller pools only drop unused memory.
btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 512;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
  return info;
}

}  // namespace

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings)
    : gravity_(settings.gravity), substeps_(std::max(1, settings.substeps)) {
  Build();
}

void PhysicsWorld::Build() {
  // The parts go in the reverse order of making, as each Bullet object keeps plain pointers to
  // those passed to its constructor. The old configuration goes last, when its successor is
  // assigned.
  world_.reset();
  solver_.reset();
  broadphase_.reset();
  dispatcher_.reset();
  configuration_ = std::make_unique<btDefaultCollisionConfiguration>(PoolSizes());
  dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                     configuration_.get());
  world_->setGravity(ToBt(gravity_));
  // Overlapping pairs are then searched for in one pass of the step, not at each change of a
  // body's bounds. The cast holds because the broadphase was made as this type just above.
  static_cast<btDbvtBroadphase&>(*broadphase_).m_deferedcollide = true;
  // Motion states carry the pose at the end of the step, not one substep behind it.
  world_->setLatencyMotionStateInterpolation(false);
  touchingTriggers_.clear();
  touchingBodies_.clear();
}

PhysicsWorld::~PhysicsWorld() {
  // Bodies leave the world before it goes.
  bodies_.clear();
}

RigidBody& PhysicsWorld::AddBody(const RigidBodyDesc& desc) {
  // Ids only count up, through Build() as well, so an id kept from a removed body does not come to
  // mean a newer one.
  const BodyId id = nextId_++;
  auto body = std::unique_ptr<RigidBody>(new RigidBody(*world_, id, desc));
  // Taken before the move empties `body`. It stays good until Remove(), since the map holds a
  // pointer and the object itself does not move.
  RigidBody& ref = *body;
  bodies_.emplace(id, std::move(body));
  ref.SetEnabled(true);
  return ref;
}

TriggerVolume& PhysicsWorld::AddTrigger(const TriggerDesc& desc) {
  const BodyId id = nextId_++;
  auto volume = std::unique_ptr<TriggerVolume>(new TriggerVolume(*world_, id, desc));
  TriggerVolume& ref = *volume;
  bodies_.emplace(id, std::move(volume));
  ref.SetEnabled(true);
  return ref;
}

// The body is destroyed while the world it was made in still exists. Removing the last one
// replaces that world, so a reference from Native() must not be kept across it.
void PhysicsWorld::Remove(BodyId id) {
  bodies_.erase(id);
  // Emptied (a scene change), it starts afresh: the broadphase's trees and caches keep traces
  // of the bodies they held, and the next scene's steps must not depend on what went before.
  if (bodies_.empty()) Build();
}

PhysicsBody* PhysicsWorld::Find(BodyId id) const {
  auto found = bodies_.find(id);
  return found == bodies_.end() ? nullptr : found->second.get();
}

RigidBody* PhysicsWorld::FindRigid(BodyId id) const {
  PhysicsBody* body = Find(id);
  // The kind is checked before the cast, so the id of a trigger volume gives nullptr just as an
  // unknown id does.
  return body != nullptr && body->GetKind() == PhysicsBody::Kind::Rigid ? static_cast<RigidBody*>(body) : nullptr;
}

void PhysicsWorld::Step() {
  // Impacts are judged by the speeds before the solver took them away.
  for (auto& [id, body] : bodies_) {
    if (body->GetKind() != PhysicsBody::Kind::Rigid) continue;
    auto& rigid = static_cast<RigidBody&>(*body);
    rigid.velocityBeforeStep_ = rigid.IsStatic() ? glm::vec3(0.0f) : rigid.Velocity();
  }
  const float substep = kFixedStep / static_cast<float>(substeps_);
  // With 2 substeps, 0.02 s runs as two of 0.01 s. The count is passed as the maximum too, because
  // Bullet drops time beyond it: its default of 1 would simulate only half the step.
  world_->stepSimulation(kFixedStep, substeps_, substep);
  time_ += kFixedStep;
  CollectEvents();
}

void PhysicsWorld::CollectEvents() {
  std::vector<std::uint64_t> triggers;
  std::vector<std::uint64_t> touching;
  std::vector<ContactBegin> candidates;
  triggerEntries_.clear();
  contacts_.clear();

  const int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
    const auto* first = static_cast<const PhysicsBody*>(manifold->getBody0()->getUserPointer());
    const auto* second = static_cast<const PhysicsBody*>(manifold->getBody1()->getUserPointer());
    // Objects that carry no PhysicsBody have no id to report.
    if (first == nullptr || second == nullptr) continue;
    const btManifoldPoint* deepest = nullptr;
    for (int p = 0; p < manifold->getNumContacts(); ++p) {
      const btManifoldPoint& point = manifold->getContactPoint(p);
      // A manifold alone does not mean touching, as Bullet also keeps points that are still
      // slightly apart. Distance is negative in overlap, so of 0.01, -0.005 and -0.02 the first is
      // passed over and the last is the deepest.
      if (point.getDistance() < kTouchDistance &&
          (deepest == nullptr || point.getDistance() < deepest->getDistance())) {
        deepest = &point;
      }
    }
    if (deepest == nullptr) continue;

    const bool firstIsTrigger = first->GetKind() == PhysicsBody::Kind::Trigger;
    const bool secondIsTrigger = second->GetKind() == PhysicsBody::Kind::Trigger;
    if (firstIsTrigger && secondIsTrigger) continue;
    if (firstIsTrigger || secondIsTrigger) {
      triggers.push_back(PairKey(first->Id(), second->Id()));
      continue;
    }
    touching.push_back(PairKey(first->Id(), second->Id()));
    const auto* bodyA = static_cast<const RigidBody*>(first);
    const auto* bodyB = static_cast<const RigidBody*>(second);
    // The ids keep the manifold's order, unlike in the key, because Bullet gives the point and
    // normal relative to its second body. Each candidate shares its index with its key in
    // `touching`.
    candidates.push_back({first->Id(), second->Id(), ToGlm(deepest->getPositionWorldOnB()),
                          ToGlm(deepest->m_normalWorldOnB), bodyA->velocityBeforeStep_ - bodyB->velocityBeforeStep_});
  }

  // Sorted for the binary search that the next step makes in this list.
  std::sort(triggers.begin(), triggers.end());
  triggers.erase(std::unique(triggers.begin(), triggers.end()), triggers.end());
  for (std::uint64_t key : triggers) {
    if (std::binary_search(touchingTriggers_.begin(), touchingTriggers_.end(), key)) continue;
    const auto low = static_cast<BodyId>(key >> 32);
    const auto high = static_cast<BodyId>(key & 0xffffffffu);
    // The key does not tell which of the two is the volume. Find() succeeds here, since no body is
    // removed between the simulation and this lookup.
    const bool lowIsTrigger = Find(low)->GetKind() == PhysicsBody::Kind::Trigger;
    triggerEntries_.push_back(lowIsTrigger ? TriggerEntry{low, high} : TriggerEntry{high, low});
  }
  // Replacing the whole list also forgets pairs that have parted, so coming back counts as a new
  // entry.
  touchingTriggers_ = std::move(triggers);

  // A copy is sorted, as `touching` must stay in step with `candidates` for the loop below.
  std::vector<std::uint64_t> sortedTouching = touching;
  std::sort(sortedTouching.begin(), sortedTouching.end());
  sortedTouching.erase(std::unique(sortedTouching.begin(), sortedTouching.end()), sortedTouching.end());
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const std::uint64_t key = touching[i];
    if (std::binary_search(touchingBodies_.begin(), touchingBodies_.end(), key)) continue;
    // Compound shapes can give several manifolds for one pair; report the pair once.
    bool reported = false;
    for (const ContactBegin& earlier : contacts_) {
      reported = reported || PairKey(earlier.a, earlier.b) == key;
    }
    // The first manifold found supplies the contact, even if a later one of the same pair is
    // deeper.
    if (!reported) contacts_.push_back(candidates[i]);
  }
  touchingBodies_ = std::move(sortedTouching);
}

namespace {

struct ClosestSolidCallback : btCollisionWorld::ClosestRayResultCallback {
  ClosestSolidCallback(const btVector3& from, const btVector3& to, const btCollisionObject* skip)
      : ClosestRayResultCallback(from, to), skip_(skip) {}
  // Asked before the exact shape test, so an object refused here cannot hide a solid one behind
  // it. A null `skip_` leaves nobody out.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object == skip_ || !object->hasContactResponse()) return false;
    return ClosestRayResultCallback::needsCollision(proxy);
  }
  const btCollisionObject* skip_;
};

}  // namespace

std::optional<RayHit> PhysicsWorld::RayCast(const glm::vec3& from, const glm::vec3& to, std::uint16_t mask,
                                            BodyId ignore) const {
  const PhysicsBody* skip = Find(ignore);
  ClosestSolidCallback callback(ToBt(from), ToBt(to), skip ? &skip->Native() : nullptr);
  // Bullet wants a match both ways: the object's group against `mask`, and this group against the
  // object's own mask.
  callback.m_collisionFilterGroup = collision_group::kAll;
  callback.m_collisionFilterMask = mask;
  world_->rayTest(ToBt(from), ToBt(to), callback);
  if (!callback.hasHit()) return std::nullopt;
  // A hit on an object without a PhysicsBody still counts, with kNoBody as its id.
  const auto* body = static_cast<const PhysicsBody*>(callback.m_collisionObject->getUserPointer());
  return RayHit{body ? body->Id() : kNoBody, ToGlm(callback.m_hitPointWorld), ToGlm(callback.m_hitNormalWorld),
                callback.m_closestHitFraction};
}

}  // namespace engine
