// The content the game scene is built with, as the session's code expects to find it: the taxi
// and its named parts, every level's chain of numbered points with one passenger each, and the
// markers the minimap route aims at.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/scene/MeshRenderer.h"
#include "game/session/DropTrigger_Hndlr.h"
#include "game/session/LevelManager.h"
#include "game/session/PassengerController.h"
#include "game/session/PickupTriggers_Handlr.h"
#include "tests/game/session/SessionWorld.h"

namespace {

class SceneContentTest : public SessionWorld {};

// Opens the level at index 5 once per car, so each pass checks a freshly loaded scene. The pointer
// checks before Door1, its Animator and its controller are ASSERTs, because the lines after them
// dereference those pointers.
TEST_F(SceneContentTest, EveryCarIsATaxiWithItsNamedParts) {
  for (int car = 0; car < 6; ++car) {
    SCOPED_TRACE("car " + std::to_string(car));
    Open(5, car);
    engine::Object& taxi = Car()->GetObject();
    EXPECT_EQ(taxi.tag, Velmora::Constants::Player);
    // Car() yields a single taxi, so only a count over the whole world would notice a second
    // object with the player tag, such as another car left active.
    EXPECT_EQ(world.FindAllWithTag(Velmora::Constants::Player).size(), 1u) << "one taxi";
    for (const char* part : {"Door1", "All Audio Sources", "Exhaust Flame AudioSource", "GetInPos"}) {
      EXPECT_NE(taxi.FindDescendant(part), nullptr) << part;
    }
    ASSERT_NE(Ride()->Door1.Get(), nullptr);
    const auto* door = Ride()->Door1->GetComponent<engine::Animator>();
    ASSERT_NE(door, nullptr);
    ASSERT_NE(door->controller, nullptr);
    for (const char* state : {"doorOpen", "DoorIdle"}) EXPECT_NE(door->controller->FindState(state), nullptr) << state;
    // Both figure lists must reach the longest chain, because a passenger's figures are looked up
    // by position in the chain: passenger k is Inside_passengers[k] and Droping_passengers[k].
    const std::size_t most = 6;  // the longest chain of the career
    EXPECT_EQ(Ride()->Inside_passengers.size(), most);
    EXPECT_EQ(Ride()->Droping_passengers.size(), most);
    // The number of cars is read from the open scene, so the test comes at the end of the pass.
    // With 3 cars the loop stops after car 2, since 3 <= 3; the bound of 6 is an upper limit, not
    // the expected count.
    if (Game()->Cars.size() <= static_cast<std::size_t>(car + 1)) break;
  }
}

// One open scene is enough here: every level's root hangs in Game()->Levels, whichever level is
// being played. The levels are inspected in place and not opened one by one.
TEST_F(SceneContentTest, EveryLevelHoldsANumberedChainWithOnePassengerPerPickUp) {
  Open(0);
  for (std::size_t level = 0; level < Game()->Levels.size(); ++level) {
    SCOPED_TRACE("level " + std::to_string(level + 1));
    engine::Object& root = *Game()->Levels[level];
    const LevelManager* manager = root.GetComponent<LevelManager>();
    ASSERT_NE(manager, nullptr);
    // The passenger count kept by the game manager and the trigger lists kept by the level must
    // agree. The ASSERTs on both sizes also guard the indexing by k below.
    const std::size_t rides = static_cast<std::size_t>(Game()->Level_PassengerCount[level]);
    ASSERT_EQ(manager->pickUpTriggers.size(), rides);
    ASSERT_EQ(manager->DropingTriggers.size(), rides);
    for (std::size_t k = 0; k < rides; ++k) {
      engine::Object& pickup = *manager->pickUpTriggers[k];
      engine::Object& drop = *manager->DropingTriggers[k];
      EXPECT_EQ(pickup.tag, Velmora::Constants::PickupPoint);
      EXPECT_EQ(drop.tag, Velmora::Constants::DropPoint);
      // Triggers count from 1 but passengers from 0. For k = 0 the pick-up and the drop both carry
      // number 1, while the waiting passenger carries 0.
      EXPECT_EQ(pickup.GetComponent<PickupTriggers_Handlr>()->PickupTrigger_Num, static_cast<int>(k + 1));
      EXPECT_EQ(drop.GetComponent<DropTrigger_Hndlr>()->DropTrigger_Num, static_cast<int>(k + 1));
      EXPECT_EQ(pickup.ActiveSelf(), k == 0) << "only the first pick-up is active at the start";
      EXPECT_FALSE(drop.ActiveSelf());
      // Pick-ups after the first are inactive, yet their passenger has to be found too, hence the
      // true argument.
      const std::vector<PassengerController*> passengers = pickup.GetComponentsInChildren<PassengerController>(true);
      ASSERT_EQ(passengers.size(), 1u) << "pick-up " << k + 1;
      EXPECT_EQ(passengers.front()->PassengerNum, static_cast<int>(k));
      const auto* animator = passengers.front()->GetObject().GetComponent<engine::Animator>();
      ASSERT_NE(animator, nullptr);
      for (const char* parameter : {"CallTaxi", "OpenDoor"})
        EXPECT_EQ(animator->controller->Bools().count(parameter), 1u);
      EXPECT_NE(passengers.front()->GetObject().GetComponent<engine::AudioSource>(), nullptr);
      // Counts direct children only, so a marker nested deeper would not be found. Each pick-up
      // and each drop needs exactly one marker of its own.
      for (engine::Object* volume : {&pickup, &drop}) {
        int markers = 0;
        for (std::size_t c = 0; c < volume->ChildCount(); ++c) {
          markers += volume->Child(c).CompareTag("MapTriggerForPickDest") ? 1 : 0;
        }
        EXPECT_EQ(markers, 1) << volume->name;
      }
    }
  }
  // In the level being played exactly one marker is live: the route's destination.
  EXPECT_EQ(world.FindAllWithTag("MapTriggerForPickDest").size(), 1u);
}

// The same passenger waits at the pick-up, sits in the taxi and gets out of it: the three
// figures draw one set of meshes, while passengers that look different keep their own.
TEST_F(SceneContentTest, FiguresOfOnePassengerShareTheirMeshes) {
  Open(14);
  // Returns the address of the mesh, so the comparisons below ask whether figures share one mesh
  // object, not whether two meshes look alike. A missing Body or renderer gives null.
  const auto bodyOf = [](engine::Object& person) -> const engine::MeshData* {
    engine::Object* body = person.FindDescendant("Body");
    if (body == nullptr) return nullptr;
    const auto* renderer = body->GetComponent<engine::MeshRenderer>();
    return renderer != nullptr ? renderer->mesh.get() : nullptr;
  };
  const LevelManager* manager = Game()->Levels[14]->GetComponent<LevelManager>();
  ASSERT_NE(manager, nullptr);
  // Two pick-ups are the least that allows both halves of the test: sharing within one passenger,
  // and a difference between two.
  ASSERT_GE(manager->pickUpTriggers.size(), 2u);
  std::vector<const engine::MeshData*> waiting;
  for (std::size_t k = 0; k < 2; ++k) {
    SCOPED_TRACE("passenger " + std::to_string(k + 1));
    const auto passengers = manager->pickUpTriggers[k]->GetComponentsInChildren<PassengerController>(true);
    ASSERT_EQ(passengers.size(), 1u);
    const engine::MeshData* body = bodyOf(passengers.front()->GetObject());
    // Without this check, three figures that all lacked a body would compare equal as null
    // pointers and pass.
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(bodyOf(*Ride()->Inside_passengers[k]), body);
    EXPECT_EQ(bodyOf(*Ride()->Droping_passengers[k]), body);
    waiting.push_back(body);
  }
  EXPECT_NE(waiting[0], waiting[1]) << "passengers of different looks";
}

}  // namespace
