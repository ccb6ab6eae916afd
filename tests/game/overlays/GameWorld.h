#pragma once
// The game as it starts: the platform services on a fresh data folder, the game's scenes
// registered and the start-up scene loaded, with taps that go through the UI's input like a
// player's and a look at what the ad network shows.
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/services/Services.h"
#include "engine/services/ads/HouseAdNetwork.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiInput.h"
#include "game/ads/AdManager.h"
#include "game/ads/GoogleMobileAdsManager.h"
#include "game/remote/FirebaseManager.h"
#include "game/scenes/GameScenes.h"
#include "tests/game/ads/AdsWorld.h"

namespace testing_support {

class GameWorld : public ServicesWorld {
 protected:
  using AdManager = Velmora::Ads::AdManager;
  using BannerPlacement = Velmora::Ads::BannerPlacement;

  void TearDown() override {
    ClearAdEvents();
    input.reset();
    ServicesWorld::TearDown();
  }

  // Configures the services and loads the start-up scene; `offline` is what reachability says.
  void StartGame(engine::AdNetworkBehaviour ads = {.latencySeconds = 0.5}, bool offline = true) {
    engine::ServicesOptions options;
    options.ads = ads;
    options.seed = 7;
    Start(options);
    engine::Reachability::SetOffline(offline);
    game::RegisterGameScenes(*world);
    world->LoadScene(game::kStartupScene);
    input = std::make_unique<engine::UiInput>(*world);
  }

  // A tap in the middle of the object, through the UI's input: false when the UI took nothing
  // there (a hidden object).
  bool Tap(const engine::Object& object) {
    const glm::vec2 screen = input->ScreenSize();
    const glm::vec2 centre = engine::ScreenRect(object, screen).Center();
    return input->Tap({centre.x, screen.y - centre.y});
  }
  bool Tap(const std::string& name) {
    engine::Object* object = world->Find(name);
    if (object == nullptr) {
      ADD_FAILURE() << "no active object " << name;
      return false;
    }
    return Tap(*object);
  }

  bool Shown(const std::string& name) {
    const engine::Object* object = world->Find(name);
    return object != nullptr && object->ActiveInHierarchy();
  }

  engine::HouseAdNetwork& Network() { return engine::Services::Ads(); }
  Velmora::Ads::GoogleMobileAdsManager& Adapter() {
    return *AdManager::Instance()->GetObject().GetComponent<Velmora::Ads::GoogleMobileAdsManager>();
  }
  bool BannerVisible(BannerPlacement placement) {
    const auto& view = Adapter().bannerViews[static_cast<std::size_t>(placement)];
    return view && view->IsVisible();
  }
  // Taps the close button of the full-screen ad once it can close.
  void CloseShowingAd() {
    ASSERT_NE(Network().Showing(), nullptr);
    world->RunFor(Network().Showing()->SecondsUntilClosable() + 0.05);
    ASSERT_TRUE(Network().CloseShowing());
    world->RunFrames(2);
  }
  engine::RecordingAudioBackend& Heard() { return *world->GetSystem<engine::AudioSystem>().Recorder(); }

  std::unique_ptr<engine::UiInput> input;
};

}  // namespace testing_support
