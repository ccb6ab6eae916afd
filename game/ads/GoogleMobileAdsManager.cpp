/*
 * Keeps one ad object per placement in arrays indexed by the enum value, and drives each through
 * create, load, show and close. InitializeAdNetwork must come first: it reads the settings that
 * supply the ad unit identifiers and schedules StartLoadingAds, which fills the first slots. After
 * that, requests arrive through the operation table, and the network answers through handlers that
 * the Make methods attach before any load. Those handlers pass the news to the facade, which
 * raises its events synchronously, so page code can run in the middle of the methods here.
 * CaptureSlots and RestoreSlots save and rebuild the same slots for a replay.
 */
#include "game/ads/GoogleMobileAdsManager.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "game/ads/AdManager.h"
#include "game/core/Constants.h"
#include "game/remote/AnalyticsEvents.h"
#include "game/remote/FirebaseManager.h"

namespace Velmora::Ads {
namespace {

// Asked anew at each show rather than remembered here, so a changed remote value counts from the
// next show on.
bool RemoteFlag(const char* key) { return FirebaseManager::Instance()->IsFirebaseValueTrue(key); }
AdManager& Facade() { return *AdManager::Instance(); }

// The remote show switch of an interstitial placement and its line when off (none for OTHER).
struct InterstitialSwitch {
  const char* key;
  const char* offLine;
};
// An empty result means that no switch applies and the ad may be shown, not that it is off.
// ShowInterstitial depends on this for OTHER.
std::optional<InterstitialSwitch> SwitchOf(InterstialPlacement placement) {
  switch (placement) {
    case InterstialPlacement::LAUNCH:
      // Only this line ends in "- In", because ShowInterstitial logs the flag's text right after
      // it for LAUNCH; the other lines are logged alone.
      return InterstitialSwitch{Constants::INTERSTITIAL_ON_LAUNCH, "INTERSTITIAL_ON_LAUNCH - In"};
    case InterstialPlacement::LEVEL_SELECTION:
      return InterstitialSwitch{Constants::INTERSTITIAL_ON_LEVEL_SELECTION, "INTERSTITIAL_ON_LEVEL_SELECTION"};
    case InterstialPlacement::LEVEL_RESULT:
      return InterstitialSwitch{Constants::INTERSTITIAL_ON_LEVEL_RESULT, "INTERSTITIAL_ON_LEVEL_RESULT"};
    case InterstialPlacement::LEVEL_PAUSE:
      return InterstitialSwitch{Constants::INTERSTITIAL_ON_PAUSE, "INTERSTITIAL_ON_PAUSE"};
    case InterstialPlacement::EXIT: return InterstitialSwitch{Constants::INTERSTITIAL_ON_EXIT, "INTERSTITIAL_ON_EXIT"};
    case InterstialPlacement::OTHER: return std::nullopt;
  }
  return std::nullopt;
}

// A flag as a diagnostic shows it ("True" / "False").
const char* FlagText(bool on) { return on ? "True" : "False"; }

}  // namespace

// The network may hold a callback longer than this adapter exists. The lambda therefore shares
// ownership of the life flag and reads it before touching `this`, which may dangle by then. Args
// is deduced from the handler, so an error declared as a const reference is passed on as a
// reference, not copied.
template <class... Args>
std::function<void(Args...)> GoogleMobileAdsManager::Bind(void (GoogleMobileAdsManager::*handler)(Args...)) {
  return [this, handler, life = LifeToken()](Args... args) {
    if (life->alive) (this->*handler)(args...);
  };
}

const engine::MethodTable& GoogleMobileAdsManager::Methods() const {
  // The name has to match the text InitializeAdNetwork passes to Invoke; the compiler does not
  // check one against the other.
  static const engine::MethodTable table =
      engine::MethodTable::Of<GoogleMobileAdsManager>({{"StartLoadingAds", &GoogleMobileAdsManager::StartLoadingAds}});
  return table;
}

const AdOperationTable& GoogleMobileAdsManager::Operations() const {
  using Self = GoogleMobileAdsManager;
  // Built once, on the first call, and shared by all instances. The entries point to virtual
  // members, so an adapter derived from this one gets its own overrides called through the same
  // table. A misspelled name still compiles, but the facade's Forward then finds no operation and
  // gives nothing back.
  static const AdOperationTable table = [] {
    AdOperationTable operations("GoogleMobileAdsManager");
    operations.Add<Self>("InitializeAdNetwork", &Self::InitializeAdNetwork)
        .Add<Self, BannerPlacement>("ShowBanner", &Self::ShowBanner)
        .Add<Self, BannerPlacement>("HideBanner", &Self::HideBanner)
        .Add<Self>("HideAllBanners", &Self::HideAllBanners)
        .Add<Self, InterstialPlacement>("IsInterstitialAvailable", &Self::IsInterstitialAvailable)
        .Add<Self, InterstialPlacement>("RequestInterstitial", &Self::RequestInterstitial)
        .Add<Self, InterstialPlacement>("ShowInterstitial", &Self::ShowInterstitial)
        .Add<Self, RewardPlacement>("IsRewardedAvailable", &Self::IsRewardedAvailable)
        .Add<Self, RewardPlacement>("RequestRewarded", &Self::RequestRewarded)
        .Add<Self, RewardPlacement>("ShowRewarded", &Self::ShowRewarded);
    return operations;
  }();
  return table;
}

engine::HouseAdNetwork& GoogleMobileAdsManager::Network() const { return engine::Services::Ads(); }

void GoogleMobileAdsManager::InitializeAdNetwork() {
  engine::Result<GoogleMobileAdsSettings> loaded =
      GoogleMobileAdsSettings::Load(GoogleMobileAdsSettings::ResourcePath());
  if (loaded) {
    settings = std::move(*loaded);
  } else {
    // The ads still run, with empty ad unit identifiers; the line says what to fix.
    engine::log::Error("ad settings: ", loaded.Error());
    settings = GoogleMobileAdsSettings{};
  }
  Network().SetAppPauseOnFullScreenAds(true);
  // The callback captures the life flag alone and not `this`, since it only logs and may arrive
  // after the adapter is gone.
  const std::shared_ptr<engine::LifeFlag> life = LifeToken();
  Network().Initialize([life](const engine::InitializationStatus& status) {
    if (!life->alive) return;
    for (const auto& [adapterName, adapterStatus] : status) {
      engine::log::Info(
          "Adapter: ", adapterName,
          adapterStatus.initializationState == engine::AdapterState::NotReady ? " not ready." : " is initialized.");
    }
  });
  // Loading starts on this delay and not from the callback above, so it does not wait for the
  // adapters to report ready. The settings are already in place by then, either the loaded ones or
  // the empty ones.
  Invoke("StartLoadingAds", 2.0f);
}

// LEVEL_RESULT, LEVEL_PAUSE, OTHER and both rewarded placements are not loaded here. Those
// interstitials are first loaded by RequestInterstitial, called directly or by a ShowInterstitial
// that finds the slot empty; rewarded ads wait for RequestRewarded.
void GoogleMobileAdsManager::StartLoadingAds() {
  loadsStarted_ = true;
  RequestBanner(BannerPlacement::TOP);
  RequestBanner(BannerPlacement::RECTANGLE);
  RequestInterstitial(InterstialPlacement::LAUNCH);
  RequestInterstitial(InterstialPlacement::EXIT);
  RequestInterstitial(InterstialPlacement::LEVEL_SELECTION);
}

engine::AdRequest GoogleMobileAdsManager::CreateAdRequest() {
  return engine::AdRequest::Builder().AddKeyword("game").Build();
}

// Before InitializeAdNetwork has run there are no settings, and the view is created with an empty
// identifier instead of failing. Any placement other than TOP gets the medium rectangle at the
// bottom left.
std::shared_ptr<engine::BannerView> GoogleMobileAdsManager::MakeBanner(BannerPlacement placement) {
  const bool top = placement == BannerPlacement::TOP;
  auto banner = Network().CreateBannerView(settings ? settings->GetBannerId(placement) : std::string(),
                                           top ? engine::AdSize::Banner() : engine::AdSize::MediumRectangle(),
                                           top ? engine::AdPosition::Top : engine::AdPosition::BottomLeft);
  banner->OnAdLoaded = Bind(&GoogleMobileAdsManager::HandleBannerAdLoaded);
  banner->OnAdFailedToLoad = Bind(&GoogleMobileAdsManager::HandleBannerAdFailedToLoad);
  banner->OnAdOpening = Bind(&GoogleMobileAdsManager::HandleBannerAdOpened);
  banner->OnAdClosed = Bind(&GoogleMobileAdsManager::HandleBannerAdClosed);
  return banner;
}

void GoogleMobileAdsManager::RequestBanner(BannerPlacement placement) {
  std::shared_ptr<engine::BannerView>& slot = bannerViews[static_cast<std::size_t>(placement)];
  if (slot) {
    // Asked for before the start-up load: the old view goes for good and a fresh one replaces it.
    slot->Destroy();
    slot.reset();
  }
  bannerView = MakeBanner(placement);
  bannerView->LoadAd(CreateAdRequest());
  // A requested banner starts hidden; only a later ShowBanner, with the remote switch on, brings
  // it up.
  bannerView->Hide();
  // The slot and `bannerView` now share one view. `bannerView` follows the latest request whatever
  // its placement, which is what CaptureSlots records as latestBanner.
  slot = bannerView;
}

void GoogleMobileAdsManager::ShowBanner(BannerPlacement placement) {
  const std::shared_ptr<engine::BannerView>& slot = bannerViews[static_cast<std::size_t>(placement)];
  // With an empty slot this call only starts a load, and RequestBanner leaves the view hidden. The
  // page has to call ShowBanner again to see the banner.
  if (!slot) {
    RequestBanner(placement);
    return;
  }
  const bool top = placement == BannerPlacement::TOP;
  const bool on = RemoteFlag(top ? Constants::BANNER_GOOGLE : Constants::BANNER_REC_GOOGLE);
  if (on) {
    slot->Show();
  } else {
    engine::log::Info(top ? "BANNER_GOOGLE - In" : "BANNER_REC_GOOGLE - In", FlagText(on));
  }
}

void GoogleMobileAdsManager::HideBanner(BannerPlacement placement) {
  if (const auto& slot = bannerViews[static_cast<std::size_t>(placement)]) slot->Hide();
}

void GoogleMobileAdsManager::HideAllBanners() {
  for (const auto& view : bannerViews) {
    if (view) view->Hide();
  }
}

// False both for an empty slot and for an ad whose load has not finished. The remote switch is not
// consulted, so true does not promise that ShowInterstitial will show the ad.
bool GoogleMobileAdsManager::IsInterstitialAvailable(InterstialPlacement placement) {
  const auto& slot = interstitialAds[static_cast<std::size_t>(placement)];
  return slot && slot->IsLoaded();
}

bool GoogleMobileAdsManager::IsRewardedAvailable(RewardPlacement placement) {
  const auto& slot = rewardedAds[static_cast<std::size_t>(placement)];
  return slot && slot->IsLoaded();
}

std::shared_ptr<engine::InterstitialAd> GoogleMobileAdsManager::MakeInterstitial(InterstialPlacement placement) {
  using Handler = void (GoogleMobileAdsManager::*)();
  // Indexed by the placement's value, so the order must follow the enum: LEVEL_PAUSE is 3 and
  // picks the fourth entry, HandleOnPauseInterstitialClosed. A new placement needs its handler at
  // the matching position; an entry left out at the end would be a null member pointer.
  static constexpr std::array<Handler, kInterstialPlacementCount> closeHandlers = {
      &GoogleMobileAdsManager::HandleLaunchInterstitialClosed,
      &GoogleMobileAdsManager::HandleLevelSelectionInterstitialClosed,
      &GoogleMobileAdsManager::HandleLevelResultInterstitialClosed,
      &GoogleMobileAdsManager::HandleOnPauseInterstitialClosed,
      &GoogleMobileAdsManager::HandleExitInterstitialClosed,
      &GoogleMobileAdsManager::HandleOtherInterstitialClosed,
  };
  auto ad = Network().CreateInterstitialAd(settings ? settings->GetInterstitalId(placement) : std::string());
  ad->OnAdLoaded = Bind(&GoogleMobileAdsManager::HandleInterstitialLoaded);
  ad->OnAdFailedToLoad = Bind(&GoogleMobileAdsManager::HandleInterstitialFailedToLoad);
  ad->OnAdOpening = Bind(&GoogleMobileAdsManager::HandleInterstitialOpened);
  ad->OnAdClosed = Bind(closeHandlers[static_cast<std::size_t>(placement)]);
  return ad;
}

void GoogleMobileAdsManager::RequestInterstitial(InterstialPlacement placement) {
  auto ad = MakeInterstitial(placement);
  ad->LoadAd(CreateAdRequest());
  interstitialAds[static_cast<std::size_t>(placement)] = std::move(ad);  // an earlier ad is dropped
}

// Each path that ends without an ad on screen still reports a close, because the page waits for
// that event to go on. The report is synchronous, so the page's reaction runs before this method
// returns.
void GoogleMobileAdsManager::ShowInterstitial(InterstialPlacement placement) {
  const auto& slot = interstitialAds[static_cast<std::size_t>(placement)];
  if (!slot || !slot->IsLoaded()) {
    RequestInterstitial(placement);
    Facade().OnInterstitialClosed();
    return;
  }
  // Checked after the load test, so an ad held back by its switch stays in the slot and can be
  // shown once the switch is on. OTHER has no gate and passes straight through.
  if (const auto gate = SwitchOf(placement); gate && !RemoteFlag(gate->key)) {
    if (placement == InterstialPlacement::LAUNCH) {
      engine::log::Info(gate->offLine, FlagText(false));
    } else {
      engine::log::Info(gate->offLine);
    }
    Facade().OnInterstitialClosed();
    return;
  }
  // Banners are hidden before the full-screen ad appears, and no close handler brings them back; a
  // page that wants its banner must call ShowBanner again.
  HideAllBanners();
  slot->Show();
  if (!slot->IsShowing()) {
    // The screen is taken by another full-screen ad: the page must not wait for a close
    // that will never come.
    engine::log::Warn("interstitial ", ToString(placement), " could not be shown; going on without it");
    Facade().OnInterstitialClosed();
  }
}

std::shared_ptr<engine::RewardedAd> GoogleMobileAdsManager::MakeRewarded(RewardPlacement placement) {
  auto ad = Network().CreateRewardedAd(settings ? settings->GetRewardId(placement) : std::string());
  ad->OnAdLoaded = Bind(&GoogleMobileAdsManager::HandleRewardedAdLoaded);
  ad->OnAdFailedToLoad = Bind(&GoogleMobileAdsManager::HandleRewardedAdFailedToLoad);
  ad->OnAdOpening = Bind(&GoogleMobileAdsManager::HandleRewardedAdOpening);
  ad->OnAdFailedToShow = Bind(&GoogleMobileAdsManager::HandleRewardedAdFailedToShow);
  ad->OnUserEarnedReward = Bind(&GoogleMobileAdsManager::HandleUserEarnedReward);
  ad->OnAdClosed = Bind(&GoogleMobileAdsManager::HandleRewardedAdClosed);
  return ad;
}

// `rewardedAd` follows the latest request of either placement, while the slot keeps one ad per
// placement. Showing goes by the slot, so requesting SPIN_REWARD does not disturb a loaded REGULAR
// ad.
void GoogleMobileAdsManager::RequestRewarded(RewardPlacement placement) {
  rewardedAd = MakeRewarded(placement);
  rewardedAd->LoadAd(CreateAdRequest());
  rewardedAds[static_cast<std::size_t>(placement)] = rewardedAd;
}

void GoogleMobileAdsManager::ShowRewarded(RewardPlacement placement) {
  const auto& slot = rewardedAds[static_cast<std::size_t>(placement)];
  // Unlike ShowInterstitial, this returns without a new request or a close notification. A caller
  // that must know the outcome should ask IsRewardedAvailable first.
  if (!slot || !slot->IsLoaded()) return;
  HideAllBanners();
  slot->Show();
}

namespace {

template <class Slots>
int SlotOf(const Slots& slots, const void* ad) {
  for (std::size_t i = 0; i < slots.size(); ++i) {
    // The null test keeps "no latest ad" from matching an empty slot: with `rewardedAd` null and
    // slot 0 empty, a plain comparison would give 0 instead of -1.
    if (ad != nullptr && slots[i].get() == ad) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

// Records the ads by slot number and not by pointer, because RestoreSlots creates new objects. An
// empty slot leaves its optional unset, which RestoreSlots reads as "empty this slot".
GoogleMobileAdsManager::SlotsState GoogleMobileAdsManager::CaptureSlots() const {
  SlotsState state;
  engine::HouseAdNetwork& network = Network();
  state.networkInitialized = network.IsInitialized();
  auto capture = [&](const auto& slots, auto& into) {
    for (std::size_t i = 0; i < slots.size(); ++i) {
      if (slots[i]) into[i] = network.Snapshot(*slots[i]);
    }
  };
  capture(bannerViews, state.banners);
  capture(interstitialAds, state.interstitials);
  capture(rewardedAds, state.rewarded);
  state.latestBanner = SlotOf(bannerViews, bannerView.get());
  state.latestRewarded = SlotOf(rewardedAds, rewardedAd.get());
  return state;
}

void GoogleMobileAdsManager::RestoreSlots(const SlotsState& state) {
  engine::HouseAdNetwork& network = Network();
  if (state.networkInitialized) network.MarkInitialized();
  // Loads under way answer in the order they were started.
  std::vector<std::pair<std::shared_ptr<engine::Ad>, const engine::AdSnapshot*>> restored;
  auto refill = [&](auto& slots, const auto& snapshots, auto make) {
    for (std::size_t i = 0; i < slots.size(); ++i) {
      if (slots[i] && slots[i]->IsLoading())
        engine::log::Warn("ads: a load of the slot being restored is still under way");
      slots[i] = nullptr;
      if (!snapshots[i]) continue;
      slots[i] = make(static_cast<int>(i));
      restored.emplace_back(slots[i], &*snapshots[i]);
    }
  };
  // Views are destroyed explicitly, as in RequestBanner, and this must happen before refill
  // overwrites the slots that lead to them.
  for (auto& banner : bannerViews) {
    if (banner) banner->Destroy();
  }
  refill(bannerViews, state.banners, [this](int i) { return MakeBanner(static_cast<BannerPlacement>(i)); });
  refill(interstitialAds, state.interstitials,
         [this](int i) { return MakeInterstitial(static_cast<InterstialPlacement>(i)); });
  refill(rewardedAds, state.rewarded, [this](int i) { return MakeRewarded(static_cast<RewardPlacement>(i)); });
  // Sorted across all kinds: a banner with answerOrder 7 and an interstitial with 3 are restored
  // interstitial first, although the banner was collected first. Equal orders keep the order of
  // collection.
  std::stable_sort(restored.begin(), restored.end(),
                   [](const auto& a, const auto& b) { return a.second->answerOrder < b.second->answerOrder; });
  for (const auto& [ad, snapshot] : restored) network.Restore(ad, *snapshot);
  // Must follow the refill, so that both pointers name the new ads and not the replaced ones; -1
  // clears them.
  bannerView = state.latestBanner >= 0 ? bannerViews[static_cast<std::size_t>(state.latestBanner)] : nullptr;
  rewardedAd = state.latestRewarded >= 0 ? rewardedAds[static_cast<std::size_t>(state.latestRewarded)] : nullptr;
}

// Banner callbacks do nothing.
void GoogleMobileAdsManager::HandleBannerAdLoaded() {}
void GoogleMobileAdsManager::HandleBannerAdFailedToLoad(const engine::AdError&) {}
void GoogleMobileAdsManager::HandleBannerAdOpened() {}
void GoogleMobileAdsManager::HandleBannerAdClosed() {}

// Shared by all interstitial placements, and the notification does not say which one loaded; a
// page has to ask IsInterstitialAvailable for its own.
void GoogleMobileAdsManager::HandleInterstitialLoaded() {
  Facade().OnInterstitialLoaded();
  AnalyticsEvents::InterstitialLoaded();
  engine::log::Info("HandleInterstitialLoaded event received");
}

void GoogleMobileAdsManager::HandleInterstitialFailedToLoad(const engine::AdError& error) {
  Facade().OnInterstitialLoadFailed(error.GetMessage());
  AnalyticsEvents::InterstitialFailed();
  engine::log::Info("HandleInterstitialFailedToLoad event received with message: ", error.ToString());
  engine::log::Info("Interstitial response info: ", error.GetResponseInfo().ToString());
}

void GoogleMobileAdsManager::HandleInterstitialOpened() {
  Facade().OnInterstitialShown();
  AnalyticsEvents::InterstitialOpened();
}

// The common end of all six close handlers. The replacement is requested before the facade is
// told, so page code reacting to the close already finds the new ad in the slot. For EXIT that
// means a new EXIT load, then the close event, then the analytics value "Exit_Closed".
void GoogleMobileAdsManager::InterstitialClosed(InterstialPlacement placement, const char* handlerName,
                                                bool requestAgain) {
  engine::log::Info(handlerName, " event received");
  if (requestAgain) RequestInterstitial(placement);
  Facade().OnInterstitialClosed();
  AnalyticsEvents::InterstitialClosed(ClosedAnalyticsValue(placement));
}

void GoogleMobileAdsManager::HandleLaunchInterstitialClosed() {
  // The one placement that is not loaded again after closing; the other five pass true.
  InterstitialClosed(InterstialPlacement::LAUNCH, "HandleLaunchInterstitialClosed", false);
}
void GoogleMobileAdsManager::HandleLevelSelectionInterstitialClosed() {
  InterstitialClosed(InterstialPlacement::LEVEL_SELECTION, "HandleLevelSelectionInterstitialClosed", true);
}
void GoogleMobileAdsManager::HandleLevelResultInterstitialClosed() {
  InterstitialClosed(InterstialPlacement::LEVEL_RESULT, "HandleLevelResultInterstitialClosed", true);
}
void GoogleMobileAdsManager::HandleOnPauseInterstitialClosed() {
  InterstitialClosed(InterstialPlacement::LEVEL_PAUSE, "HandleOnPauseInterstitialClosed", true);
}
void GoogleMobileAdsManager::HandleExitInterstitialClosed() {
  InterstitialClosed(InterstialPlacement::EXIT, "HandleExitInterstitialClosed", true);
}
void GoogleMobileAdsManager::HandleOtherInterstitialClosed() {
  InterstitialClosed(InterstialPlacement::OTHER, "HandleOtherInterstitialClosed", true);
}

void GoogleMobileAdsManager::HandleRewardedAdLoaded() {
  Facade().OnRewardedLoaded();
  engine::log::Info("HandleRewardedAdLoaded event received");
}

void GoogleMobileAdsManager::HandleRewardedAdFailedToLoad(const engine::AdError& error) {
  Facade().OnRewardedLoadFailed(error.GetMessage());
  engine::log::Info("HandleRewardedAdFailedToLoad event received with message: ", error.ToString());
  engine::log::Info("Rewarded response info: ", error.GetResponseInfo().ToString());
}

void GoogleMobileAdsManager::HandleRewardedAdOpening() { Facade().OnRewardedShown(); }

void GoogleMobileAdsManager::HandleRewardedAdFailedToShow(const engine::AdError& error) {
  engine::log::Info("HandleRewardedAdFailedToShow event received with message: ", error.GetMessage());
}

// The reward's contents are not read: the facade learns only that a reward was earned, and it
// already holds the tag of the page that asked.
void GoogleMobileAdsManager::HandleUserEarnedReward(const engine::Reward&) { Facade().OnRewardedAdRewarded(); }

// No reload happens here, unlike after most interstitials; the next rewarded ad has to be asked
// for through RequestRewarded.
void GoogleMobileAdsManager::HandleRewardedAdClosed() { Facade().OnRewardedClosed(); }

}  // namespace Velmora::Ads
