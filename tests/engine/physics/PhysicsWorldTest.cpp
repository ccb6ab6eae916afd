/*
 * Drives a physics world step by step and checks what its bodies, trigger volumes, contacts and
 * ray casts report. Fixture tests start with a ground whose top lies at y 0, add crates and
 * volumes through the helpers, then call Steps, which gathers the events of each step for the
 * checks at the end. Box sizes are half extents, so a crate at rest has its centre at y 0.5. The
 * last two tests build their own worlds: one stands on a triangle mesh, the other compares an
 * emptied world with a fresh one.
 */
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

constexpr glm::quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

class PhysicsWorldTest : public ::testing::Test {
 protected:
  PhysicsWorldTest() {
    // Half height 0.5 around y -0.5 puts the top face at 0 and the underside at -1; the heights
    // expected in the tests are measured from there.
    RigidBodyDesc ground;
    ground.shape = Shape::Box({50.0f, 0.5f, 50.0f});
    ground.position = {0.0f, -0.5f, 0.0f};
    ground.name = "ground";
    groundId = world.AddBody(ground).Id();
  }

  // Callers keep the returned reference across later adds and many steps, so a body's address has
  // to stay fixed while the world holds it.
  RigidBody& AddCrate(const glm::vec3& position, bool kinematic = false) {
    RigidBodyDesc crate;
    crate.shape = Shape::Box({0.5f, 0.5f, 0.5f});
    crate.mass = 10.0f;
    crate.kinematic = kinematic;
    crate.defaultFilter = false;  // a kinematic crate here stands for a moved dynamic body
    crate.position = position;
    crate.name = "crate";
    return world.AddBody(crate);
  }

  TriggerVolume& AddVolume(const glm::vec3& position, std::string tag) {
    TriggerDesc desc;
    desc.shape = Shape::Box({1.0f, 1.0f, 1.0f});
    desc.position = position;
    desc.name = std::move(tag);
    return world.AddTrigger(desc);
  }

  // Events are copied after every single step: the counts of one entry or one contact rest on the
  // world's lists holding just the latest step's events. Both vectors keep growing through a test,
  // so a second call adds to what the first gathered.
  void Steps(int count) {
    for (int i = 0; i < count; ++i) {
      world.Step();
      for (const TriggerEntry& entry : world.TriggerEntries()) entries.push_back(entry);
      for (const ContactBegin& contact : world.Contacts()) contacts.push_back(contact);
    }
  }

  PhysicsWorld world;
  BodyId groundId = kNoBody;
  std::vector<TriggerEntry> entries;
  std::vector<ContactBegin> contacts;
};

TEST_F(PhysicsWorldTest, TriggerReportsEachEntryOnceWithItsVolume) {
  AddVolume({10.0f, 1.0f, 0.0f}, "Other");
  TriggerVolume& volume = AddVolume({0.0f, 1.0f, 0.0f}, "PickUpPoint");
  RigidBody& crate = AddCrate({-5.0f, 1.0f, 0.0f}, true);

  // Through the volume and back out, then in a second time; each pass is one entry.
  for (int pass = 0; pass < 2; ++pass) {
    // The crate's centre goes from x -5 to 5 by 0.1 a step. The volume spans -1 to 1 and the crate
    // reaches 0.5 to each side, so they overlap from about -1.5 to 1.5: some thirty steps that
    // must give one entry. The other volume begins at x 9, out of reach.
    for (int i = 0; i <= 100; ++i) {
      crate.MoveTo({-5.0f + 0.1f * static_cast<float>(i), 1.0f, 0.0f}, kIdentity);
      Steps(1);
    }
    // The way back is one jump from x 5 to -5 with no step taken inside the volume, so it must not
    // add a third entry.
    crate.SetPose({-5.0f, 1.0f, 0.0f}, kIdentity);
    Steps(1);
  }

  ASSERT_EQ(entries.size(), 2u);
  for (const TriggerEntry& entry : entries) {
    EXPECT_EQ(entry.volume, volume.Id());
    EXPECT_EQ(entry.body, crate.Id());
    EXPECT_EQ(world.Find(entry.volume)->name, "PickUpPoint");
  }
}

TEST_F(PhysicsWorldTest, StayingInsideAVolumeIsNoNewEntry) {
  AddVolume({0.0f, 1.0f, 0.0f}, "DropPoint");
  AddCrate({0.0f, 0.5f, 0.0f});
  Steps(200);
  EXPECT_EQ(entries.size(), 1u);
}

TEST_F(PhysicsWorldTest, DisabledVolumeReportsNothingUntilSwitchedOnAgain) {
  TriggerVolume& volume = AddVolume({0.0f, 1.0f, 0.0f}, "PickUpPoint");
  volume.SetEnabled(false);
  AddCrate({0.0f, 0.5f, 0.0f});
  Steps(20);
  EXPECT_TRUE(entries.empty());

  // The crate has been inside all along; switching the volume on must count it as entering now,
  // although it crosses no boundary.
  volume.SetEnabled(true);
  Steps(20);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].volume, volume.Id());
}

TEST_F(PhysicsWorldTest, VolumesIgnoreStaticCollidersAndBodiesOutsideTheirMask) {
  TriggerDesc desc;
  desc.shape = Shape::Box({2.0f, 2.0f, 2.0f});
  desc.filter = {collision_group::kTrigger, collision_group::kDefault};
  world.AddTrigger(desc);  // overlaps the ground

  RigidBodyDesc agent;
  agent.shape = Shape::Box({0.5f, 0.5f, 0.5f});
  agent.mass = 1000.0f;
  agent.kinematic = true;  // default filter: the agent group
  agent.position = {0.0f, 1.0f, 0.0f};
  world.AddBody(agent);
  Steps(10);
  EXPECT_TRUE(entries.empty());
}

TEST_F(PhysicsWorldTest, FallingCrateReportsOneContactWithTheGround) {
  RigidBody& crate = AddCrate({0.0f, 3.0f, 0.0f});
  Steps(150);
  ASSERT_EQ(contacts.size(), 1u);
  const ContactBegin& contact = contacts[0];
  const BodyId other = contact.a == crate.Id() ? contact.b : contact.a;
  EXPECT_EQ(other, groundId);
  // The crate drops 2.5 units before it touches. The velocity must be the one from before the
  // collision is resolved, as afterwards the crate is nearly at rest.
  EXPECT_GT(glm::length(contact.relativeVelocity), 3.0f);  // it hit at speed
  EXPECT_NEAR(crate.Position().y, 0.5f, 0.05f);
}

// More touching pairs than the contact pools hold: every crate still lands and reports once.
TEST_F(PhysicsWorldTest, ContactsBeyondThePoolsStillCollide) {
  // 900 crates, 3 apart and 1 wide, so none touches another and each makes a single pair with the
  // ground. Their centres run from -45 to 42, inside the ground's edge at 50.
  std::vector<RigidBody*> crates;
  for (int x = 0; x < 30; ++x) {
    for (int z = 0; z < 30; ++z) {
      crates.push_back(&AddCrate({-45.0f + 3.0f * x, 0.8f, -45.0f + 3.0f * z}));
    }
  }
  Steps(40);
  EXPECT_EQ(contacts.size(), crates.size());
  for (const RigidBody* crate : crates) ASSERT_NEAR(crate->Position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsWorldTest, DisabledColliderLetsBodiesThrough) {
  world.Find(groundId)->SetEnabled(false);
  RigidBody& crate = AddCrate({0.0f, 3.0f, 0.0f});
  Steps(50);
  // Below -1 the centre is past the underside of the ground, so the crate has gone through and not
  // merely sunk in.
  EXPECT_LT(crate.Position().y, -1.0f);
  EXPECT_TRUE(contacts.empty());
}

TEST_F(PhysicsWorldTest, KinematicWithZeroVelocityStopsDeadAndReleasesStandingStill) {
  RigidBody& crate = AddCrate({0.0f, 0.5f, 0.0f});
  crate.SetVelocity({20.0f, 0.0f, 0.0f});
  Steps(5);
  // The velocity is zeroed after the switch to kinematic. The crate was sliding at up to 20, so
  // any speed left over would show as a drift in x during the 50 steps.
  crate.SetKinematic(true);
  crate.SetVelocity(glm::vec3(0.0f));
  const glm::vec3 frozenAt = crate.Position();
  Steps(50);
  EXPECT_TRUE(crate.IsKinematic());
  EXPECT_FLOAT_EQ(crate.Position().x, frozenAt.x);
  EXPECT_FLOAT_EQ(glm::length(crate.Velocity()), 0.0f);

  // Zeroed once more after the switch back: the old sliding speed must not return when the body
  // becomes dynamic.
  crate.SetKinematic(false);
  crate.SetVelocity(glm::vec3(0.0f));
  Steps(10);
  EXPECT_FALSE(crate.IsKinematic());
  EXPECT_LT(glm::length(crate.Velocity()), 0.1f);
  crate.SetVelocity({0.0f, 0.0f, 5.0f});
  Steps(10);
  EXPECT_GT(crate.Position().z, frozenAt.z + 0.5f);  // dynamic again: velocity moves it
}

TEST_F(PhysicsWorldTest, KinematicBodyPushesDynamicBodyAside) {
  RigidBody& crate = AddCrate({2.0f, 0.5f, 0.0f});
  RigidBody& pusher = AddCrate({0.0f, 0.5f, 0.0f}, true);
  // The pusher moves 0.05 a step up to x 2.5. Its front face meets the crate's near face, at 1.5,
  // when its centre is at 1.0 (i = 20), and ends at 3.0, so a crate that is really pushed has its
  // centre near 3.5.
  for (int i = 1; i <= 50; ++i) {
    pusher.MoveTo({0.05f * static_cast<float>(i), 0.5f, 0.0f}, kIdentity);
    Steps(1);
  }
  EXPECT_GT(crate.Position().x, 2.5f);
}

TEST_F(PhysicsWorldTest, RemovedBodiesVanishFromLookUpsAndEvents) {
  TriggerVolume& volume = AddVolume({0.0f, 1.0f, 0.0f}, "PickUpPoint");
  // The id is copied first because the volume's reference is not to be used once it is removed.
  const BodyId volumeId = volume.Id();
  world.Remove(volumeId);
  EXPECT_EQ(world.Find(volumeId), nullptr);
  AddCrate({0.0f, 0.5f, 0.0f});
  Steps(10);
  EXPECT_TRUE(entries.empty());
}

TEST_F(PhysicsWorldTest, RayCastSkipsTriggersAndTheIgnoredBody) {
  AddVolume({0.0f, 5.0f, 0.0f}, "Marker");
  RigidBody& crate = AddCrate({0.0f, 0.5f, 0.0f}, true);
  // The marker spans y 4 to 6 and lies in the ray's way, yet the first hit must be the crate's top
  // at y 1.
  auto hit = world.RayCast({0.0f, 10.0f, 0.0f}, {0.0f, -10.0f, 0.0f});
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->body, crate.Id());
  EXPECT_NEAR(hit->point.y, 1.0f, 1e-3f);

  hit = world.RayCast({0.0f, 10.0f, 0.0f}, {0.0f, -10.0f, 0.0f}, collision_group::kAll, crate.Id());
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->body, groundId);

  // The second argument is an end point, not a direction: the ray stops at 6.5, above the marker
  // and the crate, and finds nothing.
  EXPECT_FALSE(world.RayCast({0.0f, 10.0f, 0.0f}, {0.0f, 6.5f, 0.0f}).has_value());
}

TEST(PhysicsMeshTest, LargeMeshGroundIsExactForRaysAndHoldsBodies) {
  PhysicsWorld world;
  TriangleMesh mesh;
  mesh.AddQuadUp({-1000.0f, 0.0f, -1000.0f}, {1000.0f, 0.0f, 1000.0f});
  mesh.AddBox({10.0f, 0.075f, 0.0f}, {2.0f, 0.075f, 40.0f});  // a kerb-high slab
  RigidBodyDesc ground;
  ground.shape = Shape::MeshOf(mesh);
  ground.mass = 5.0f;  // ignored: triangle meshes are static
  const RigidBody& groundBody = world.AddBody(ground);
  EXPECT_TRUE(groundBody.IsStatic());

  // Each ray is only 1.1 long while the quad is 2000 wide. The places near the middle and far from
  // it must all give the height within 0.0001, so precision may not fade with the size of the
  // triangles.
  for (float x : {-700.0f, -0.8f, 0.0f, 0.8f, 333.3f}) {
    auto hit = world.RayCast({x, 0.6f, 1.3f}, {x, -0.5f, 1.3f});
    ASSERT_TRUE(hit.has_value()) << x;
    EXPECT_NEAR(hit->point.y, 0.0f, 1e-4f) << x;
  }
  // The slab covers x 8 to 12 and its top is at 0.075 + 0.075 = 0.15, so this ray must meet it
  // before the ground.
  auto kerb = world.RayCast({9.0f, 1.0f, 5.0f}, {9.0f, -1.0f, 5.0f});
  ASSERT_TRUE(kerb.has_value());
  EXPECT_NEAR(kerb->point.y, 0.15f, 1e-4f);

  RigidBodyDesc crate;
  crate.shape = Shape::Box({0.5f, 0.5f, 0.5f});
  crate.mass = 10.0f;
  crate.position = {0.0f, 2.0f, 0.0f};
  RigidBody& body = world.AddBody(crate);
  for (int i = 0; i < 150; ++i) world.Step();
  EXPECT_NEAR(body.Position().y, 0.5f, 0.05f);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A heap of crates tumbling onto a floor, stepped; the crates' poses after it, bit for bit.
std::vector<glm::vec3> Heap(PhysicsWorld& world) {
  RigidBodyDesc floor;
  floor.shape = Shape::Box({40.0f, 0.5f, 40.0f});
  world.AddBody(floor);
  std::vector<RigidBody*> crates;
  // Eight layers of five. Neighbours in a layer are 0.9 apart in x but 1 wide, so where their z
  // ranges meet they start out overlapping and must be pushed apart. That makes the outcome
  // sensitive to the order in which contacts are solved, which is what the comparison needs.
  for (int i = 0; i < 40; ++i) {
    RigidBodyDesc crate;
    crate.shape = Shape::Box({0.5f, 0.5f, 0.5f});
    crate.mass = 1.0f;
    crate.position = {static_cast<float>(i % 5) * 0.9f, 1.0f + static_cast<float>(i / 5) * 1.1f,
                      static_cast<float>(i % 3) * 0.3f};
    crates.push_back(&world.AddBody(crate));
  }
  for (int step = 0; step < 200; ++step) world.Step();
  std::vector<glm::vec3> poses;
  for (const RigidBody* crate : crates) poses.push_back(crate->Position());
  return poses;
}

// A world emptied by a scene change steps the next scene's bodies exactly as a fresh world
// does: what it held before leaves no trace (a replay runs the level in a fresh world).
TEST(PhysicsWorldHistory, AnEmptiedWorldStepsAsAFreshOne) {
  PhysicsWorld fresh;
  const std::vector<glm::vec3> expected = Heap(fresh);

  PhysicsWorld used;
  std::vector<BodyId> earlier;
  for (int i = 0; i < 120; ++i) {
    RigidBodyDesc thing;
    thing.shape = Shape::Box({0.3f, 0.3f, 0.3f});
    // Every fourth body has no mass, 30 of the 120, so the world is used with both kinds before it
    // is emptied.
    thing.mass = i % 4 == 0 ? 0.0f : 2.0f;
    thing.position = {static_cast<float>(i % 11) * 3.0f - 15.0f, static_cast<float>(i % 7),
                      static_cast<float>(i / 11) * 2.0f};
    earlier.push_back(used.AddBody(thing).Id());
  }
  for (int step = 0; step < 60; ++step) used.Step();
  for (BodyId id : earlier) used.Remove(id);
  // The comparison is exact, without tolerance: a different order of bodies or contacts left by
  // the earlier ones could change the last digits and fail it.
  EXPECT_EQ(Heap(used), expected);
}

}  // namespace
}  // namespace engine
