#pragma once
// A world with the remote configuration manager and the ad facade started as the start-up
// scene starts them, on a scripted house-ad network.
#include "engine/services/Services.h"
#include "engine/services/ads/HouseAdNetwork.h"
#include "game/ads/AdManager.h"
#include "game/ads/GoogleMobileAdsManager.h"
#include "game/core/Constants.h"
#include "game/remote/FirebaseManager.h"
#include "tests/game/remote/ServicesWorld.h"

namespace testing_support {

// Drops every handler the ad facade's events and the fetch event hold, so that none outlives
// its test.
inline void ClearAdEvents() {
  using Velmora::Ads::AdManager;
  for (auto* event : {&AdManager::OnInterstitialClosedEvent, &AdManager::OnRewardedLoadedEvent,
                      &AdManager::OnRewardedClosedEvent, &AdManager::OnInterstitialLoadedEvent,
                      &AdManager::OnInterstitialShownEvent, &AdManager::OnRewardedShownEvent}) {
    event->Clear();
  }
  AdManager::OnRewardedAdRewardedEvent.Clear();
  AdManager::OnRewardedLoadFailedEvent.Clear();
  AdManager::OnInterstitialLoadFailedEvent.Clear();
  FirebaseManager::ActionFetchCompleted.Clear();
}

class AdsWorld : public ServicesWorld {
 protected:
  using AdManager = Velmora::Ads::AdManager;
  using Adapter = Velmora::Ads::GoogleMobileAdsManager;

  void TearDown() override {
    ClearAdEvents();
    ServicesWorld::TearDown();
  }

  // Starts offline (the defaults are read) with the given ad behaviour; runs past the
  // adapter's start-up loads when `loadAds`.
  void StartAds(engine::AdNetworkBehaviour behaviour = {.latencySeconds = 0.5}, bool loadAds = true) {
    engine::ServicesOptions options;
    options.ads = behaviour;
    options.seed = 7;
    Start(options);
    engine::Reachability::SetOffline(true);
    world->CreateObject("FirebaseManager").AddComponent<FirebaseManager>();
    facade = &world->CreateObject("AdManager").AddComponent<AdManager>();
    world->RunFrames(2);
    if (loadAds) world->RunFor(2.1 + behaviour.latencySeconds + 0.1);
  }

  Adapter& Adapt() { return *facade->GetObject().GetComponent<Adapter>(); }
  engine::HouseAdNetwork& Network() { return engine::Services::Ads(); }

  // Taps the close button of the full-screen ad once it can close.
  void CloseShowingAd() {
    world->RunFor(Network().Showing() ? Network().Showing()->SecondsUntilClosable() + 0.05 : 0.0);
    ASSERT_TRUE(Network().CloseShowing());
    world->RunFrames(2);
  }

  AdManager* facade = nullptr;
};

}  // namespace testing_support
