/*
 * Checks how a World changes scenes. Scenes are registered as builder functions under a name and
 * built anew at each load, either directly, in the background over several frames, or at the end
 * of a frame when asked for from inside it. The tests look at which objects are left, what the
 * load handle reports and when sceneLoaded is raised.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"

namespace engine {
namespace {

struct Counter : Component {
  // Static, so the count outlives the components it counts; SetUp sets it back to zero because the
  // tests share it.
  static inline int destroyed = 0;
  void OnDestroy() override { ++destroyed; }
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Counter::destroyed = 0;
    world.RegisterScene("Menu", [](Scene& scene) { scene.CreateObject("menu").AddComponent<Counter>(); });
    world.RegisterScene("Game", [](Scene& scene) { scene.CreateObject("game").AddComponent<Counter>(); });
  }
  World world;
};

TEST_F(SceneTest, LoadReplacesScenesAndKeepAliveObjectsSurvive) {
  world.LoadScene("Menu");
  Object& manager = world.CreateObject("manager");
  world.KeepAlive(manager);
  world.LoadScene("Game");
  EXPECT_EQ(world.Find("menu"), nullptr);
  EXPECT_NE(world.Find("game"), nullptr);
  EXPECT_EQ(world.Find("manager"), &manager);
  // Only the menu's Counter has ended: the game's is alive, and the manager has none.
  EXPECT_EQ(Counter::destroyed, 1);
  EXPECT_EQ(world.ActiveSceneName(), "Game");
}

TEST_F(SceneTest, BackgroundLoadTakesFramesAndReportsDone) {
  world.LoadScene("Menu");
  Object& keeper = world.CreateObject("keeper");
  world.KeepAlive(keeper);
  auto load = world.LoadSceneAsync("Game");
  ASSERT_NE(load, nullptr);
  EXPECT_FALSE(load->IsDone());
  // The load needs two ticks: after the first the new scene is still staged, and the second swaps
  // it in.
  world.Tick();
  EXPECT_FALSE(load->IsDone());
  EXPECT_NE(world.Find("menu"), nullptr) << "the old scene stays while the new one is built";
  EXPECT_EQ(world.Find("game"), nullptr) << "a staged scene is not live";
  world.Tick();
  EXPECT_TRUE(load->IsDone());
  EXPECT_EQ(world.Find("menu"), nullptr);
  EXPECT_NE(world.Find("game"), nullptr);
  EXPECT_NE(world.Find("keeper"), nullptr);
}

TEST_F(SceneTest, LoadRequestedInsideAFrameTakesPlaceAtItsEnd) {
  struct Loader : Component {
    void Update() override {
      GetWorld().LoadScene("Game");
      // Looks right after the request, while the frame is still running, so the old scene must
      // still be there.
      sawMenuAfterRequest = GetWorld().Find("menu") != nullptr;
    }
    bool sawMenuAfterRequest = false;
  };
  world.LoadScene("Menu");
  Object& keeper = world.CreateObject("keeper");
  // Kept alive so that the loader, and the flag read from it, survive the scene change.
  world.KeepAlive(keeper);
  Loader& loader = keeper.AddComponent<Loader>();
  world.Tick();
  EXPECT_TRUE(loader.sawMenuAfterRequest);
  EXPECT_NE(world.Find("game"), nullptr);
}

// Every way of loading tells the listeners once, when the new scene's objects are awake and
// enabled and none has started yet.
TEST_F(SceneTest, SceneLoadedIsRaisedOncePerLoadBeforeTheNewSceneStarts) {
  struct Probe : Component {
    void Awake() override { awake = true; }
    void Start() override { started = true; }
    bool awake = false;
    bool started = false;
  };
  world.RegisterScene("Probe", [](Scene& scene) { scene.CreateObject("probe").AddComponent<Probe>(); });
  std::vector<std::string> seen;
  // The handler is added under this, which is what the Remove at the end of the test goes by. It
  // refers to the local seen, while the world outlives the test body, so it must not stay
  // registered.
  world.sceneLoaded.Add(this, [&](Scene& scene) {
    Object* probe = world.Find("probe");
    // Inside the lambda a failed ASSERT leaves only the handler, not the test.
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(scene.Live());
    EXPECT_TRUE(probe->GetComponent<Probe>()->awake);
    EXPECT_FALSE(probe->GetComponent<Probe>()->started);
    seen.push_back(scene.Name());
  });
  world.LoadScene("Probe");
  auto load = world.LoadSceneAsync("Probe");
  world.RunFrames(3);
  ASSERT_TRUE(load->IsDone());
  struct Loader : Component {
    void Update() override { GetWorld().LoadScene("Probe"); }
  };
  Object& keeper = world.CreateObject("keeper");
  world.KeepAlive(keeper);
  Loader& loader = keeper.AddComponent<Loader>();
  world.Tick();
  // Without this, each further tick would load the scene again.
  loader.SetEnabled(false);
  world.LoadScene("Nowhere");
  // One entry each for the direct load, the background load and the one asked for inside a frame;
  // the unknown scene adds none.
  EXPECT_EQ(seen, (std::vector<std::string>{"Probe", "Probe", "Probe"}));
  world.sceneLoaded.Remove(this);
}

TEST_F(SceneTest, UnknownSceneLoadsNothing) {
  world.LoadScene("Menu");
  world.LoadScene("Nowhere");
  // An unknown name gives no handle, so callers have to check for null before asking IsDone.
  EXPECT_EQ(world.LoadSceneAsync("Nowhere"), nullptr);
  EXPECT_NE(world.Find("menu"), nullptr);
}

TEST_F(SceneTest, OnlyRootObjectsCanBeKeptAlive) {
  world.LoadScene("Menu");
  Object& parent = world.CreateObject("parent");
  Object& child = world.CreateObject("child");
  child.SetParent(&parent);
  // Has no effect on an object with a parent, so the child goes with the parent at the next load.
  world.KeepAlive(child);
  world.LoadScene("Game");
  EXPECT_EQ(world.Find("child"), nullptr);
}

}  // namespace
}  // namespace engine
