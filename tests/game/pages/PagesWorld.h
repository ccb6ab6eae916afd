#pragma once
// The level's pages over a stand-in for the driving session, in a scene of their own, with
// the game's start-up scene's managers and overlays around them. The ad facade's adapter is a
// recording one: every interstitial request and rewarded show is noted, then handled as the
// real adapter handles it on the house-ad network.
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/ads/GoogleMobileAdsManager.h"
#include "game/core/Constants.h"
#include "game/core/StaticDataHandler.h"
#include "game/overlays/GlobalUIController.h"
#include "game/pages/LevelPages.h"
#include "game/pages/LevelSession.h"
#include "tests/game/overlays/GameWorld.h"

namespace testing_support {

// Stands in for the driving session: notes every status and keeps a tank, a ride time and a
// reward table of its own.
class FakeSession : public LevelSession {
 public:
  std::vector<LevelStatus> statuses;
  float tank = 0.0f;
  std::vector<int> rewards{300, 450, 600, 700, 800, 900, 1000, 1100, 1200, 1300, 1400, 1500, 1600, 1700, 2000};
  bool counting = true;

  void Setstatus(LevelStatus status) override { statuses.push_back(status); }
  void AddFuel(int fuel) override { tank = static_cast<float>(fuel); }
  float FuelTank() const override { return tank; }
  std::string GetTimeSpent() const override { return "02:37"; }
  double TimeSpentSeconds() const override { return 157.0; }
  void EndLevel() override { counting = false; }
  int LevelReward(int selectedLevel) const override {
    return selectedLevel >= 0 && selectedLevel < static_cast<int>(rewards.size())
               ? rewards[static_cast<std::size_t>(selectedLevel)]
               : 0;
  }
};

class RecordingAds : public Velmora::Ads::GoogleMobileAdsManager {
 public:
  std::vector<Velmora::Ads::InterstialPlacement> interstitials;
  std::vector<std::string> rewardedTags;

  void ShowInterstitial(Velmora::Ads::InterstialPlacement placement) override {
    interstitials.push_back(placement);
    GoogleMobileAdsManager::ShowInterstitial(placement);
  }
  void ShowRewarded(Velmora::Ads::RewardPlacement placement) override {
    rewardedTags.push_back(Velmora::Ads::AdManager::Instance()->rewardedVideoTag);
    GoogleMobileAdsManager::ShowRewarded(placement);
  }
  int Count(Velmora::Ads::InterstialPlacement placement) const {
    int count = 0;
    for (auto asked : interstitials) count += asked == placement ? 1 : 0;
    return count;
  }
};

class PagesWorld : public GameWorld {
 protected:
  static constexpr const char* kScene = "LevelPagesTest";

  // Starts the game, puts the recording adapter in place before the ad network starts, runs
  // past the adapter's first loads and opens the pages' scene.
  void StartPages(engine::AdNetworkBehaviour ads = {.latencySeconds = 0.5}) {
    StartGame(ads);
    world->Tick();  // the facade has attached its own adapter; the network starts at 0.1 s
    AdManager* facade = AdManager::Instance();
    engine::Object& object = facade->GetObject();
    world->Destroy(*object.GetComponent<Velmora::Ads::GoogleMobileAdsManager>());
    recording = &object.AddComponent<RecordingAds>();
    facade->adBehaviour = recording;
    facade->adComponentType = &recording->Operations();
    world->RunFor(3.0);
    world->RegisterScene(kScene, [](engine::Scene& scene) {
      scene.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
      engine::Object& canvas = scene.CreateObject("Canvas");
      canvas.AddComponent<engine::Canvas>();
      canvas.AddComponent<engine::RectTransform>();
      scene.CreateObject("Session").AddComponent<FakeSession>();
      BuildLevelPages(canvas);
    });
    world->LoadScene(kScene);
    world->RunFrames(2);
    engine::SetShown(Velmora::GlobalUIController::Instance()->loadingScreen, false);
  }

  FakeSession& Session() { return *static_cast<FakeSession*>(LevelSession::Current()); }
  Velmora::StaticDataHandler& Data() { return *Velmora::StaticDataHandler::Instance(); }
  Velmora::GlobalUIController& Ui() { return *Velmora::GlobalUIController::Instance(); }

  // Shows a page by the object name the session knows it by.
  void ShowPage(const std::string& name) {
    engine::Object* page = nullptr;
    world->ForEachObject([&](engine::Object& object) {
      if (page == nullptr && object.name == name && object.GetScene() != nullptr && object.GetScene()->Name() == kScene)
        page = &object;
    });
    ASSERT_NE(page, nullptr) << name;
    page->SetActive(true);
  }
  // Hides the full-screen ad on screen, whatever it is, as the player's close would once it can.
  void CloseAnyAd() {
    if (Network().Showing() != nullptr) CloseShowingAd();
  }
  int Analytics(const std::string& name) {
    int count = 0;
    for (const auto& line : AnalyticsLines()) count += line["name"] == name ? 1 : 0;
    return count;
  }
  bool AdLoadingShown() { return engine::IsShown(Ui().AdLoadingScreen); }
  int Cash() { return world->Store().GetInt(Velmora::Constants::TOTAL_CASH, 0); }

  RecordingAds* recording = nullptr;
};

}  // namespace testing_support
