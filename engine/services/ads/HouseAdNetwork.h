#pragma once
// The house-ad network: the ad SDK of this platform. It fills ads from the creatives in
// content/ads, with a load latency, a fill chance and a show-failure chance taken from a seeded
// random generator, so a run is repeatable. Every callback is delivered through the
// main-thread queue, never inside the call that caused it.
//
// Banners are views at a fixed place on screen that only show and hide; interstitials and
// rewarded ads load once, show once as a full-screen overlay and then need a fresh load.
// An interstitial's close button appears after a short wait; a rewarded ad counts down,
// reports the reward and only then can be closed. What is on screen is read by the ad view
// layer (VisibleBanners, Showing), which draws it and turns the close tap into CloseShowing.
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/services/ads/AdCreatives.h"
#include "engine/services/ads/AdTypes.h"
#include "engine/services/common/MainThreadQueue.h"

namespace engine {

class HouseAdNetwork;

// What an ad holds, to take a run up again elsewhere (a replay): its load state and, for a load
// under way, when its answer is due in game time and what it brings. Creatives are given by
// their index in the network's creatives (-1: none).
struct AdSnapshot {
  bool loaded = false;
  int creative = -1;
  std::uint64_t generation = 0;
  bool loading = false;
  double answerDue = 0.0;
  int answerCreative = -1;        // -1: the load does not fill
  std::uint64_t answerOrder = 0;  // loads due at one moment answer in this order
  bool visible = false;           // banners
  bool destroyed = false;         // banners
};

// What every ad shares: its unit, its load state and creative.
class Ad {
 public:
  virtual ~Ad() = default;
  const std::string& AdUnitId() const { return adUnitId_; }
  bool IsLoaded() const { return loaded_; }
  bool IsLoading() const { return loading_; }
  // The creative of the latest fill; nullptr before one.
  const AdCreative* Creative() const { return creative_; }

  std::function<void()> OnAdLoaded;
  std::function<void(const AdError&)> OnAdFailedToLoad;

 protected:
  Ad(HouseAdNetwork& network, std::string adUnitId, AdFormat format)
      : network_(&network), adUnitId_(std::move(adUnitId)), format_(format) {}
  void StartLoad(std::weak_ptr<Ad> self);
  // A destroyed banner takes no more callbacks.
  virtual bool IsGone() const { return false; }

  HouseAdNetwork* network_;
  std::string adUnitId_;
  AdFormat format_;
  bool loaded_ = false;
  bool loading_ = false;
  std::uint64_t loadGeneration_ = 0;
  const AdCreative* creative_ = nullptr;

 private:
  friend class HouseAdNetwork;
  // Posts the answer of the load of that generation, due at `due` in game time.
  void PostAnswer(std::weak_ptr<Ad> self, std::uint64_t generation, const AdCreative* creative, double due);

  // The load under way (while loading_).
  double answerDue_ = 0.0;
  const AdCreative* answer_ = nullptr;
  std::uint64_t answerOrder_ = 0;
};

class BannerView : public Ad, public std::enable_shared_from_this<BannerView> {
 public:
  BannerView(HouseAdNetwork& network, std::string adUnitId, AdSize size, AdPosition position);
  void LoadAd(const AdRequest& request);
  void Show() {
    if (!destroyed_) visible_ = true;
  }
  void Hide() { visible_ = false; }
  // The view is gone for good: it never shows again and its callbacks stop.
  void Destroy();
  bool IsVisible() const { return visible_ && !destroyed_; }
  bool IsDestroyed() const { return destroyed_; }
  AdSize Size() const { return size_; }
  AdPosition Position() const { return position_; }

  std::function<void()> OnAdOpening;  // the player opened the banner's link
  std::function<void()> OnAdClosed;   // the player came back from it

 private:
  bool IsGone() const override { return destroyed_; }

  friend class HouseAdNetwork;
  AdSize size_;
  AdPosition position_;
  bool visible_ = false;
  bool destroyed_ = false;
};

// An interstitial or rewarded ad: loads, then shows once over the whole screen.
class FullScreenAd : public Ad {
 public:
  bool IsShowing() const { return showing_; }
  bool IsRewarded() const { return format_ == AdFormat::Rewarded; }
  // Seconds until the close button appears (0 once it is there).
  double SecondsUntilClosable() const;
  // A rewarded ad can close only once its reward has been reported.
  bool CanClose() const;

  std::function<void()> OnAdOpening;
  std::function<void()> OnAdClosed;

 protected:
  using Ad::Ad;
  void ShowFullScreen(std::shared_ptr<FullScreenAd> self);

 private:
  friend class HouseAdNetwork;
  bool showing_ = false;
  bool rewardEarned_ = false;
  double closableAt_ = 0.0;
};

class InterstitialAd : public FullScreenAd, public std::enable_shared_from_this<InterstitialAd> {
 public:
  InterstitialAd(HouseAdNetwork& network, std::string adUnitId);
  void LoadAd(const AdRequest& request);
  // Shows the loaded ad; an ad that is not loaded, or a screen already taken, shows nothing.
  void Show();
};

class RewardedAd : public FullScreenAd, public std::enable_shared_from_this<RewardedAd> {
 public:
  RewardedAd(HouseAdNetwork& network, std::string adUnitId);
  void LoadAd(const AdRequest& request);
  // Shows the loaded ad, or reports OnAdFailedToShow.
  void Show();

  std::function<void(const AdError&)> OnAdFailedToShow;
  std::function<void(const Reward&)> OnUserEarnedReward;
};

class HouseAdNetwork {
 public:
  HouseAdNetwork(AdNetworkBehaviour behaviour, std::uint64_t seed, AdCreatives creatives = AdCreatives::Fallback(),
                 MainThreadQueue& queue = MainThreadQueue::Main());
  HouseAdNetwork(const HouseAdNetwork&) = delete;
  HouseAdNetwork& operator=(const HouseAdNetwork&) = delete;

  void Initialize(std::function<void(const InitializationStatus&)> onComplete);
  bool IsInitialized() const { return initialized_; }
  void SetAppPauseOnFullScreenAds(bool pause) { pauseOnFullScreen_ = pause; }
  bool PausesAppOnFullScreenAds() const { return pauseOnFullScreen_; }

  std::shared_ptr<BannerView> CreateBannerView(std::string adUnitId, AdSize size, AdPosition position);
  std::shared_ptr<InterstitialAd> CreateInterstitialAd(std::string adUnitId);
  std::shared_ptr<RewardedAd> CreateRewardedAd(std::string adUnitId);

  // --- what is on screen (read by the ad view layer) ---
  // Banners that are shown and filled, in creation order.
  std::vector<std::shared_ptr<const BannerView>> VisibleBanners() const;
  // The full-screen ad on screen, if any.
  std::shared_ptr<const FullScreenAd> Showing() const { return showing_; }
  // The player's tap on the close button; false (nothing happens) before the button is there.
  bool CloseShowing();

  const AdNetworkBehaviour& Behaviour() const { return behaviour_; }
  void SetBehaviour(const AdNetworkBehaviour& behaviour) { behaviour_ = behaviour; }
  MainThreadQueue& Queue() const { return queue_; }

  // --- taking a run up again (a replay) ---
  // A number for seeding, drawn from the network's own generator.
  std::uint64_t DrawSeed() { return random_(); }
  // The chances from here on come from a generator seeded so.
  void Reseed(std::uint64_t seed) { random_.seed(seed); }
  void MarkInitialized() { initialized_ = true; }
  AdSnapshot Snapshot(const Ad& ad) const;
  // Gives an ad of this network the state of a snapshot; a load under way answers at its due
  // moment as it would have. Loads due at one moment must be restored in their order.
  void Restore(const std::shared_ptr<Ad>& ad, const AdSnapshot& snapshot);

 private:
  friend class Ad;
  friend class FullScreenAd;
  friend class InterstitialAd;
  friend class RewardedAd;
  // A number in [0, 1) from the seeded generator.
  double Draw();
  const AdCreative* PickCreative(AdFormat format);

  AdNetworkBehaviour behaviour_;
  std::mt19937_64 random_;
  AdCreatives creatives_;
  MainThreadQueue& queue_;
  bool initialized_ = false;
  bool pauseOnFullScreen_ = false;
  std::vector<std::weak_ptr<BannerView>> banners_;
  std::shared_ptr<FullScreenAd> showing_;
  std::uint64_t loadsStarted_ = 0;
};

}  // namespace engine
