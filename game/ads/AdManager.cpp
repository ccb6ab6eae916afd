/*
 * Stands between the game and the ad network adapter. Calls go down through Forward, which looks
 * the operation up by name in the adapter's table; the On... methods turn what happened into
 * events for the game's subscribers. Start has to attach the adapter first, because until then
 * Forward only logs a warning and answers nothing. Interstitials also depend on a remote switch,
 * and closing a full-screen ad brings the top banner back.
 */
#include "game/ads/AdManager.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/ads/GoogleMobileAdsManager.h"
#include "game/core/Constants.h"
#include "game/remote/AnalyticsEvents.h"
#include "game/remote/FirebaseManager.h"

namespace Velmora::Ads {
namespace {

// Gates the availability query and the showing; RequestInterstitial goes through whatever the
// switch says.
bool InterstitialsAllowed() { return FirebaseManager::Instance()->IsFirebaseValueTrue(Constants::SHOW_INTERSTITIAL); }

}  // namespace

const engine::MethodTable& AdManager::Methods() const {
  static const engine::MethodTable table =
      engine::MethodTable::Of<AdManager>({{"InitializeAdNetwork", &AdManager::InitializeAdNetwork}});
  return table;
}

void AdManager::Start() {
  // A repeated Start must not add a second adapter component.
  if (hasInitialised) return;
  GoogleMobileAdsManager& adapter = GetObject().AddComponent<GoogleMobileAdsManager>();
  adBehaviour = &adapter;
  // The table's entries cast the adapter to its concrete type, so table and adapter must come from
  // the same object.
  adComponentType = &adapter.Operations();
  // Runs by name through Methods, 0.1 seconds later.
  Invoke("InitializeAdNetwork", 0.1f);
  hasInitialised = true;
}

void AdManager::InitializeAdNetwork() { Forward("InitializeAdNetwork"); }

// An empty result means that no operation ran, while false may come from one that did: the table
// also answers false for operations returning void. Callers that care must test has_value, not the
// value.
std::optional<bool> AdManager::Forward(std::string_view operation, std::int32_t placement) {
  AdHelper* adapter = adBehaviour.Get();
  if (adapter == nullptr || adComponentType == nullptr) {
    engine::log::Warn("AdManager: no ad adapter is attached; ", operation, " is ignored");
    return std::nullopt;
  }
  const AdOperationTable::Operation* call = adComponentType->Find(operation);
  if (call == nullptr) {
    engine::log::Warn("AdManager: ", adComponentType->TypeName(), " has no operation ", operation);
    return std::nullopt;
  }
  return (*call)(*adapter, placement);
}

void AdManager::ShowBanner(BannerPlacement placement) { Forward("ShowBanner", placement); }
void AdManager::HideBanner(BannerPlacement placement) { Forward("HideBanner", placement); }
// HideAllBanners is not part of the AdHelper interface, so it is reached only if the adapter's
// table lists that name.
void AdManager::HideAllBanners() { Forward("HideAllBanners"); }

bool AdManager::IsInterstitialAvailable(InterstialPlacement placement) {
  if (!InterstitialsAllowed()) return false;
  // No adapter or no such operation counts as not available.
  return Forward("IsInterstitialAvailable", placement).value_or(false);
}

void AdManager::RequestInterstitial(InterstialPlacement adPlacement) { Forward("RequestInterstitial", adPlacement); }

void AdManager::ShowInterstitial(InterstialPlacement placement) {
  if (!InterstitialsAllowed()) {
    // Nothing will be shown, so the close is reported at once and whoever waits for it can go on.
    OnInterstitialClosed();
    return;
  }
  // An interstitial that no adapter took is one that was not available: the close comes at
  // once, so a page waiting for it goes on.
  if (!Forward("ShowInterstitial", placement).has_value()) OnInterstitialClosed();
}

bool AdManager::IsRewardedAvailable(RewardPlacement placement) {
  return Forward("IsRewardedAvailable", placement).value_or(false);
}

void AdManager::RequestRewardAd(RewardPlacement adPlacement) {
  engine::log::Info("RewardPlacement - ", ToString(adPlacement));
  Forward("RequestRewarded", adPlacement);
}

void AdManager::ShowRewardedWithTag(std::string _rewardedVideoTag, RewardPlacement adPlacement) {
  // Kept before the call because OnRewardedAdRewarded reads it when the reward arrives, even if
  // that happens during ShowRewarded.
  rewardedVideoTag = std::move(_rewardedVideoTag);
  Forward("ShowRewarded", adPlacement);
}

void AdManager::OnSdkInitialised() {
  if (OnSdkInitialisedEvent.HasHandlers()) OnSdkInitialisedEvent.Raise();
}
void AdManager::OnBannerLoaded() {
  if (OnBannerLoadedEvent.HasHandlers()) OnBannerLoadedEvent.Raise();
}
void AdManager::OnBannerLoadFailed(std::string reason) {
  if (OnBannerLoadFailedEvent.HasHandlers()) OnBannerLoadFailedEvent.Raise(std::move(reason));
}
void AdManager::OnInterstitialLoaded() {
  if (OnInterstitialLoadedEvent.HasHandlers()) OnInterstitialLoadedEvent.Raise();
}
void AdManager::OnInterstitialLoadFailed(std::string reason) {
  if (OnInterstitialLoadFailedEvent.HasHandlers()) OnInterstitialLoadFailedEvent.Raise(std::move(reason));
}
void AdManager::OnInterstitialShown() {
  if (OnInterstitialShownEvent.HasHandlers()) OnInterstitialShownEvent.Raise();
}
void AdManager::OnInterstitialClosed() {
  // The banner returns before the event is raised, so a handler that hides banners has the last
  // word.
  ShowBanner(BannerPlacement::TOP);
  if (OnInterstitialClosedEvent.HasHandlers()) OnInterstitialClosedEvent.Raise();
}
void AdManager::OnRewardedLoaded() {
  if (OnRewardedLoadedEvent.HasHandlers()) OnRewardedLoadedEvent.Raise();
}
void AdManager::OnRewardedLoadFailed(std::string reason) {
  if (OnRewardedLoadFailedEvent.HasHandlers()) OnRewardedLoadFailedEvent.Raise(std::move(reason));
}
void AdManager::OnRewardedShown() {
  if (OnRewardedShownEvent.HasHandlers()) OnRewardedShownEvent.Raise();
}
void AdManager::OnRewardedClosed() {
  ShowBanner(BannerPlacement::TOP);
  if (OnRewardedClosedEvent.HasHandlers()) OnRewardedClosedEvent.Raise();
}
void AdManager::OnRewardedAdRewarded() {
  if (OnRewardedAdRewardedEvent.HasHandlers()) OnRewardedAdRewardedEvent.Raise(rewardedVideoTag);
  // Recorded even when nobody subscribes to the reward event.
  AnalyticsEvents::RewardEarned(rewardedVideoTag);
}

}  // namespace Velmora::Ads
