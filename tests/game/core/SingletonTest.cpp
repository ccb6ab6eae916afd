/*
 * Checks which instance Singleton hands out as scenes come and go. Scene "A" brings a manager on
 * an object that outlives scene changes, while "Empty" creates nothing. The tests load these
 * scenes and tell a surviving instance from a new one by its address or its `state`.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/core/DontDestroyOnLoad.h"
#include "game/core/Singleton.h"

namespace {

struct Manager : Velmora::Singleton<Manager> {
  int state = 0;
};

class SingletonTest : public ::testing::Test {
 protected:
  SingletonTest() {
    world.RegisterScene("A", [](engine::Scene& scene) {
      engine::Object& object = scene.CreateObject("ManagerHolder");
      object.AddComponent<Velmora::DontDestroyOnLoad>();
      object.AddComponent<Manager>();
      // A plain object beside the holder: it shows that removing a duplicate manager leaves the
      // rest of the scene alone.
      scene.CreateObject("other");
    });
    world.RegisterScene("Empty", [](engine::Scene&) {});
  }
  engine::World world;
};

TEST_F(SingletonTest, InstanceMadeOnDemandIsNamedAfterTheTypeAndLostAtTheNextSceneChange) {
  Manager* made = Manager::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetObject().name, "Manager");
  EXPECT_EQ(Manager::Instance(), made);
  made->state = 7;
  // "Empty" has no manager of its own, so the next Instance() call has to make one.
  world.LoadScene("Empty");
  Manager* fresh = Manager::Instance();
  EXPECT_EQ(fresh->state, 0) << "the made-up object did not survive; a fresh one replaces it";
}

TEST_F(SingletonTest, ReloadedSceneDuplicateDestroysItsOwnObjectAndTheSurvivorKeepsItsState) {
  world.LoadScene("A");
  Manager* first = Manager::Instance();
  first->state = 42;
  world.LoadScene("A");  // brings a second holder with a second manager
  EXPECT_EQ(Manager::Instance(), first);
  EXPECT_EQ(first->state, 42);
  EXPECT_EQ(world.FindObjectsOfType<Manager>().size(), 1u);
  EXPECT_NE(world.Find("other"), nullptr) << "only the duplicate's own object goes";
}

}  // namespace
