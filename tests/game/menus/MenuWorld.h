#pragma once
// The game as it runs, from the start-up scene's managers into the menu scenes, on a store and
// a language file in a scratch folder, with a pointer and keyboard focus on a 1920x1080 screen.
// Restart() ends the run and starts a fresh one on the same folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/services/Services.h"
#include "engine/services/common/Content.h"
#include "engine/services/localization/Localization.h"
#include "engine/store/SqliteStore.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiInput.h"
#include "game/ads/AdManager.h"
#include "game/core/Constants.h"
#include "game/remote/FirebaseManager.h"
#include "game/scenes/GameScenes.h"
#include "tests/game/remote/ServicesWorld.h"
#include "tests/support/ScratchDirTest.h"

class MenuWorld : public ScratchDirTest {
 protected:
  void SetUp() override {
    ScratchDirTest::SetUp();
    Begin();
  }
  void TearDown() override {
    End();
    engine::Localization::Main().Clear();
    ScratchDirTest::TearDown();
  }

  void Begin() {
    const engine::Status language = engine::Localization::Main().Configure(
        {engine::ContentPath(engine::Localization::kDefaultTableFile), dir_, std::string("en_US.UTF-8")});
    ASSERT_TRUE(language) << language.Error();
    engine::Result<std::unique_ptr<engine::KeyValueStore>> store = engine::OpenDataStore(dir_);
    ASSERT_TRUE(store) << store.Error();
    world = std::make_unique<engine::World>(std::make_unique<engine::VirtualClock>(), std::move(*store));
    world->MakeCurrent();
    input = std::make_unique<engine::UiInput>(*world);
    game::RegisterGameScenes(*world);
    world->LoadScene(game::kStartupScene);
    world->Tick();
  }
  void End() {
    input.reset();
    world.reset();
    Velmora::Ads::AdManager::OnInterstitialClosedEvent.Clear();
  }
  void Restart() {
    End();
    Begin();
  }

  // Sets remote values over the defaults, as a fetched answer would.
  void SetRemote(const std::string& key, const std::string& value) { testing_support::SetRemoteValues({{key, value}}); }

  void Load(const char* scene) {
    world->LoadScene(scene);
    world->RunFrames(2);
  }
  // Waits out the input gate's block, so the next tap is a fresh one.
  void Settle(double seconds = 0.3) { world->RunFor(seconds); }

  bool Shown(const std::string& name) { return world->Find(name) != nullptr; }
  // A tap in the middle of the named object, through the dispatcher.
  bool Tap(const std::string& name) {
    engine::Object* object = world->Find(name);
    if (object == nullptr) return false;
    const engine::Rect rect = engine::ScreenRect(*object, input->ScreenSize());
    const glm::vec2 centre = rect.Center();
    const bool taken = input->Tap({centre.x, input->ScreenSize().y - centre.y});
    world->RunFrames(1);
    return taken;
  }
  int Clicks() { return world->GetSystem<engine::AudioSystem>().Recorder()->StartsOf("ButtonClick"); }
  std::string Active() const { return world->ActiveSceneName(); }
  // Ticks until the scene is there (background loads take a few frames).
  void WaitForScene(const char* scene, double limit = 3.0) {
    const double end = world->Time() + limit;
    while (Active() != scene && world->Time() < end) world->Tick();
    ASSERT_EQ(Active(), scene);
    world->RunFrames(2);
  }

  std::unique_ptr<engine::World> world;
  std::unique_ptr<engine::UiInput> input;
};
