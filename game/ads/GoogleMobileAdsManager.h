#pragma once
// The ad network adapter: owns every ad object (one banner view per banner placement, one
// interstitial per interstitial placement, one rewarded ad per rewarded placement), takes the
// ad units from the settings asset, applies the per-placement remote switches, decides when
// ads are loaded and reloaded, and turns the network's callbacks (which arrive on the main
// thread) into the facade's notifications and analytics events.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/services/ads/HouseAdNetwork.h"
#include "game/ads/AdHelper.h"
#include "game/ads/GoogleMobileAdsSettings.h"

namespace Velmora::Ads {

class GoogleMobileAdsManager : public AdHelper {
 public:
  GoogleMobileAdsManager() = default;
  GoogleMobileAdsManager(const GoogleMobileAdsManager&) = delete;

  std::optional<GoogleMobileAdsSettings> settings;
  std::array<std::shared_ptr<engine::BannerView>, kBannerPlacementCount> bannerViews;
  std::array<std::shared_ptr<engine::InterstitialAd>, kInterstialPlacementCount> interstitialAds;
  std::array<std::shared_ptr<engine::RewardedAd>, kRewardPlacementCount> rewardedAds;
  std::shared_ptr<engine::BannerView> bannerView;
  std::shared_ptr<engine::RewardedAd> rewardedAd;

  // --- operations the facade calls by name (all ten virtual, so that an adapter built on
  // this one, such as a recording one, answers every name) ---
  void InitializeAdNetwork() override;
  void ShowBanner(BannerPlacement placement) override;
  void HideBanner(BannerPlacement placement) override;
  virtual void HideAllBanners();
  bool IsInterstitialAvailable(InterstialPlacement placement) override;
  virtual void RequestInterstitial(InterstialPlacement placement);
  void ShowInterstitial(InterstialPlacement placement) override;
  bool IsRewardedAvailable(RewardPlacement placement) override;
  virtual void RequestRewarded(RewardPlacement placement);
  void ShowRewarded(RewardPlacement placement) override;
  const AdOperationTable& Operations() const override;

  // --- own steps ---
  void StartLoadingAds();
  // The start-up's loads have been asked for (two seconds after the network's initialisation).
  bool LoadsStarted() const { return loadsStarted_; }
  void RequestBanner(BannerPlacement placement);
  engine::AdRequest CreateAdRequest();

  // --- taking a run up again (a replay) ---
  // Every slot's ad as the network holds it; an empty slot has no snapshot.
  struct SlotsState {
    bool networkInitialized = false;
    std::array<std::optional<engine::AdSnapshot>, kBannerPlacementCount> banners;
    std::array<std::optional<engine::AdSnapshot>, kInterstialPlacementCount> interstitials;
    std::array<std::optional<engine::AdSnapshot>, kRewardPlacementCount> rewarded;
    int latestBanner = -1;    // the slot `bannerView` is, -1: none
    int latestRewarded = -1;  // the slot `rewardedAd` is
  };
  SlotsState CaptureSlots() const;
  // Fills the slots so: fresh ads with the snapshots' states (a load under way answers when
  // it would have), empty slots emptied.
  void RestoreSlots(const SlotsState& state);

  // --- network callbacks ---
  void HandleBannerAdLoaded();
  void HandleBannerAdFailedToLoad(const engine::AdError& error);
  void HandleBannerAdOpened();
  void HandleBannerAdClosed();
  void HandleInterstitialLoaded();
  void HandleInterstitialFailedToLoad(const engine::AdError& error);
  void HandleInterstitialOpened();
  void HandleLaunchInterstitialClosed();
  void HandleLevelSelectionInterstitialClosed();
  void HandleLevelResultInterstitialClosed();
  void HandleOnPauseInterstitialClosed();
  void HandleExitInterstitialClosed();
  void HandleOtherInterstitialClosed();
  void HandleRewardedAdLoaded();
  void HandleRewardedAdFailedToLoad(const engine::AdError& error);
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToShow(const engine::AdError& error);
  void HandleUserEarnedReward(const engine::Reward& reward);
  void HandleRewardedAdClosed();

 protected:
  const engine::MethodTable& Methods() const override;

 private:
  // A callback that reaches this adapter only while it lives.
  template <class... Args>
  std::function<void(Args...)> Bind(void (GoogleMobileAdsManager::*handler)(Args...));
  void InterstitialClosed(InterstialPlacement placement, const char* handlerName, bool requestAgain);
  engine::HouseAdNetwork& Network() const;
  // A new ad for the slot with this adapter's handlers, not loaded.
  std::shared_ptr<engine::BannerView> MakeBanner(BannerPlacement placement);
  std::shared_ptr<engine::InterstitialAd> MakeInterstitial(InterstialPlacement placement);
  std::shared_ptr<engine::RewardedAd> MakeRewarded(RewardPlacement placement);

  bool loadsStarted_ = false;
};

}  // namespace Velmora::Ads
