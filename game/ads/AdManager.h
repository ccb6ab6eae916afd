#pragma once
// The one facade through which pages ask for ads. At start it attaches the ad network adapter
// to its own object and from then on forwards each request to it by operation name, with the
// placement as the only argument. It applies the master interstitial switch, relays the
// adapter's notifications through twelve static events (raised synchronously, inside the
// notification), and remembers the tag of the page that asked for the current rewarded video.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/ads/AdHelper.h"
#include "game/ads/AdPlacements.h"
#include "game/core/Singleton.h"

namespace Velmora::Ads {

class AdManager : public Singleton<AdManager> {
 public:
  AdManager() = default;
  AdManager(const AdManager&) = delete;

  bool hasInitialised = false;
  engine::Ref<AdHelper> adBehaviour;
  // The adapter type's published operations, where names are looked up.
  const AdOperationTable* adComponentType = nullptr;
  std::string rewardedVideoTag;

  static inline engine::Event<> OnSdkInitialisedEvent;
  static inline engine::Event<> OnBannerLoadedEvent;
  static inline engine::Event<std::string> OnBannerLoadFailedEvent;
  static inline engine::Event<> OnInterstitialLoadedEvent;
  static inline engine::Event<std::string> OnInterstitialLoadFailedEvent;
  static inline engine::Event<> OnInterstitialShownEvent;
  static inline engine::Event<> OnInterstitialClosedEvent;
  static inline engine::Event<> OnRewardedLoadedEvent;
  static inline engine::Event<std::string> OnRewardedLoadFailedEvent;
  static inline engine::Event<> OnRewardedShownEvent;
  static inline engine::Event<> OnRewardedClosedEvent;
  static inline engine::Event<std::string> OnRewardedAdRewardedEvent;

  // --- requests from pages ---
  void ShowBanner(BannerPlacement placement);
  void HideBanner(BannerPlacement placement);
  void HideAllBanners();
  bool IsInterstitialAvailable(InterstialPlacement placement);
  void RequestInterstitial(InterstialPlacement adPlacement);
  void ShowInterstitial(InterstialPlacement placement);
  bool IsRewardedAvailable(RewardPlacement placement);
  void RequestRewardAd(RewardPlacement adPlacement);
  void ShowRewardedWithTag(std::string _rewardedVideoTag, RewardPlacement adPlacement);

  // Deferred 0.1 s after start: forwards "InitializeAdNetwork".
  void InitializeAdNetwork();

  // --- notifications from the adapter ---
  void OnSdkInitialised();
  void OnBannerLoaded();
  void OnBannerLoadFailed(std::string reason);
  void OnInterstitialLoaded();
  void OnInterstitialLoadFailed(std::string reason);
  void OnInterstitialShown();
  void OnInterstitialClosed();
  void OnRewardedLoaded();
  void OnRewardedLoadFailed(std::string reason);
  void OnRewardedShown();
  void OnRewardedClosed();
  void OnRewardedAdRewarded();

 protected:
  void Start() override;
  const engine::MethodTable& Methods() const override;

 private:
  // Calls the adapter's operation of that name and gives its bool answer; nothing when no
  // adapter is attached yet or it has no such operation.
  std::optional<bool> Forward(std::string_view operation, std::int32_t placement = 0);
  template <class Placement>
  std::optional<bool> Forward(std::string_view operation, Placement placement) {
    return Forward(operation, static_cast<std::int32_t>(placement));
  }
};

}  // namespace Velmora::Ads
