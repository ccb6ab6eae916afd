/*
 * Runs the whole life of house ads on one queue and one seeded generator. A load decides its
 * outcome at once but posts the answer for later; a show marks the ad as the network's showing one
 * and posts its opening and, for rewarded ads, its reward. CloseShowing ends that and frees the
 * screen for the next ad. Ads point back to their network and into its creatives, so the network
 * has to outlive their use. The order of random draws is part of a repeatable run, so adding,
 * dropping or moving a draw changes every outcome after it.
 */
#include "engine/services/ads/HouseAdNetwork.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Skips a callback that was not set, since calling an empty std::function throws.
template <class F, class... Args>
void Call(const F& callback, Args&&... args) {
  if (callback) callback(std::forward<Args>(args)...);
}

}  // namespace

void Ad::StartLoad(std::weak_ptr<Ad> self) {
  loading_ = true;
  // A reload gives up the current fill: a visible banner leaves VisibleBanners until the new
  // answer comes, though creative_ keeps the old creative.
  loaded_ = false;
  const std::uint64_t generation = ++loadGeneration_;
  // Draw stays below 1, so a fill of 1 always passes and 0 never does. A creative is drawn only
  // after a pass, so an unfilled load takes one random number and a filled one takes two.
  const bool fills = network_->Draw() < network_->behaviour_.fill;
  const AdCreative* creative = fills ? network_->PickCreative(format_) : nullptr;
  PostAnswer(std::move(self), generation, creative,
             network_->queue_.Now() + std::max(0.0, network_->behaviour_.latencySeconds));
}

// Shared by StartLoad and Restore. It records the pending answer for Snapshot and takes the
// outcome as given, so restoring a load draws no random number.
void Ad::PostAnswer(std::weak_ptr<Ad> self, std::uint64_t generation, const AdCreative* creative, double due) {
  answerDue_ = due;
  answer_ = creative;
  answerOrder_ = network_->loadsStarted_++;
  // The third load of unit "home" gets "home#3".
  const std::string responseId = adUnitId_ + "#" + std::to_string(generation);
  network_->queue_.PostAt(due, [self, generation, creative, responseId] {
    const std::shared_ptr<Ad> ad = self.lock();
    // A dropped ad, a newer load or a destroyed banner: this answer has no one to go to.
    if (!ad || ad->loadGeneration_ != generation || ad->IsGone()) return;
    // The state is settled before the callback runs, so a handler that calls LoadAd again does not
    // have its new load overwritten.
    ad->loading_ = false;
    if (creative != nullptr) {
      ad->loaded_ = true;
      ad->creative_ = creative;
      Call(ad->OnAdLoaded);
    } else {
      Call(ad->OnAdFailedToLoad, AdError(AdError::kNoFill, "No fill.", ResponseInfo{responseId}));
    }
  });
}

// Any size other than exactly 320 by 50 is filled from the rectangle creatives.
BannerView::BannerView(HouseAdNetwork& network, std::string adUnitId, AdSize size, AdPosition position)
    : Ad(network, std::move(adUnitId), size == AdSize::Banner() ? AdFormat::Banner : AdFormat::Rectangle),
      size_(size),
      position_(position) {}

void BannerView::LoadAd(const AdRequest&) {
  // The weak pointer is empty unless a shared_ptr owns the banner, and the answer would then be
  // dropped; CreateBannerView sees to that.
  if (!destroyed_) StartLoad(weak_from_this());
}

void BannerView::Destroy() {
  destroyed_ = true;
  visible_ = false;
  loaded_ = false;
}

double FullScreenAd::SecondsUntilClosable() const {
  if (!showing_) return 0.0;
  return std::max(0.0, closableAt_ - network_->queue_.Now());
}

bool FullScreenAd::CanClose() const {
  // Time alone is not enough for a rewarded ad: its wait can be over before the queue has run the
  // reward.
  return showing_ && SecondsUntilClosable() <= 0.0 && (!IsRewarded() || rewardEarned_);
}

void FullScreenAd::ShowFullScreen(std::shared_ptr<FullScreenAd> self) {
  HouseAdNetwork& network = *network_;
  loaded_ = false;  // an ad shows once
  showing_ = true;
  rewardEarned_ = false;
  const double wait = IsRewarded() ? network.behaviour_.rewardedDuration : network.behaviour_.interstitialCloseDelay;
  closableAt_ = network.queue_.Now() + wait;
  // The network shares ownership from here, so the ad stays on screen even if the game lets go of
  // it.
  network.showing_ = self;
  network.queue_.Post([self] { Call(self->OnAdOpening); });
  if (IsRewarded()) {
    std::weak_ptr<FullScreenAd> weak = self;
    // Due after the same wait as closableAt_. The flag is set before the callback, so the ad
    // already counts as closable inside the handler.
    network.queue_.PostAfter(wait, [weak] {
      const auto ad = weak.lock();
      if (!ad || !ad->showing_ || ad->rewardEarned_) return;
      ad->rewardEarned_ = true;
      // The cast holds because only RewardedAd's constructor passes the Rewarded format.
      Call(static_cast<RewardedAd&>(*ad).OnUserEarnedReward, Reward{"reward", 1.0});
    });
  }
}

InterstitialAd::InterstitialAd(HouseAdNetwork& network, std::string adUnitId)
    : FullScreenAd(network, std::move(adUnitId), AdFormat::Interstitial) {}

void InterstitialAd::LoadAd(const AdRequest&) { StartLoad(weak_from_this()); }

void InterstitialAd::Show() {
  if (!loaded_ || network_->showing_) {
    log::Warn("house ads: interstitial ", adUnitId_,
              " cannot show: ", loaded_ ? "another ad is on screen" : "not loaded");
    return;
  }
  ShowFullScreen(shared_from_this());
}

RewardedAd::RewardedAd(HouseAdNetwork& network, std::string adUnitId)
    : FullScreenAd(network, std::move(adUnitId), AdFormat::Rewarded) {}

void RewardedAd::LoadAd(const AdRequest&) { StartLoad(weak_from_this()); }

void RewardedAd::Show() {
  std::shared_ptr<RewardedAd> self = shared_from_this();
  auto failToShow = [&](int code, std::string message) {
    network_->queue_.Post([self, error = AdError(code, std::move(message))] { Call(self->OnAdFailedToShow, error); });
  };
  if (!loaded_) return failToShow(AdError::kNotReady, "The ad is not ready to be shown.");
  if (network_->showing_) return failToShow(AdError::kAlreadyShowing, "Another full-screen ad is being shown.");
  // Drawn only after both checks, so a refused show takes no random number. Those refusals also
  // leave loaded_ alone, while a failure here uses up the load.
  if (network_->Draw() < network_->behaviour_.showFail) {
    loaded_ = false;
    return failToShow(AdError::kInternalError, "The ad failed to show.");
  }
  ShowFullScreen(self);
}

HouseAdNetwork::HouseAdNetwork(AdNetworkBehaviour behaviour, std::uint64_t seed, AdCreatives creatives,
                               MainThreadQueue& queue)
    : behaviour_(behaviour), random_(seed), creatives_(std::move(creatives)), queue_(queue) {}

void HouseAdNetwork::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
  queue_.Post([this, onComplete = std::move(onComplete)] {
    initialized_ = true;
    Call(onComplete, InitializationStatus{{"HouseAdNetwork", AdapterStatus{AdapterState::Ready, "Ready"}}});
  });
}

std::shared_ptr<BannerView> HouseAdNetwork::CreateBannerView(std::string adUnitId, AdSize size, AdPosition position) {
  auto banner = std::make_shared<BannerView>(*this, std::move(adUnitId), size, position);
  // The list holds weak pointers and does not keep banners alive; dropped ones are cleared out
  // here, at the next creation.
  std::erase_if(banners_, [](const std::weak_ptr<BannerView>& weak) { return weak.expired(); });
  banners_.push_back(banner);
  return banner;
}

std::shared_ptr<InterstitialAd> HouseAdNetwork::CreateInterstitialAd(std::string adUnitId) {
  return std::make_shared<InterstitialAd>(*this, std::move(adUnitId));
}

std::shared_ptr<RewardedAd> HouseAdNetwork::CreateRewardedAd(std::string adUnitId) {
  return std::make_shared<RewardedAd>(*this, std::move(adUnitId));
}

std::vector<std::shared_ptr<const BannerView>> HouseAdNetwork::VisibleBanners() const {
  std::vector<std::shared_ptr<const BannerView>> out;
  for (const auto& weak : banners_) {
    if (auto banner = weak.lock(); banner && banner->IsVisible() && banner->IsLoaded()) out.push_back(banner);
  }
  return out;
}

bool HouseAdNetwork::CloseShowing() {
  if (!showing_ || !showing_->CanClose()) return false;
  std::shared_ptr<FullScreenAd> ad = std::move(showing_);
  // The screen is freed before OnAdClosed is posted, so its handler can show another ad. The
  // posted copy keeps this ad alive until then.
  showing_.reset();
  ad->showing_ = false;
  queue_.Post([ad] { Call(ad->OnAdClosed); });
  return true;
}

namespace {

int IndexOf(const AdCreatives& creatives, const AdCreative* creative) {
  if (creative == nullptr) return -1;
  // The pointer has to point into this same set: the address of the third creative gives 2.
  return static_cast<int>(creative - creatives.All().data());
}

const AdCreative* CreativeAt(const AdCreatives& creatives, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= creatives.All().size()) return nullptr;
  return &creatives.All()[static_cast<std::size_t>(index)];
}

}  // namespace

AdSnapshot HouseAdNetwork::Snapshot(const Ad& ad) const {
  AdSnapshot snapshot;
  snapshot.loaded = ad.loaded_;
  snapshot.creative = IndexOf(creatives_, ad.creative_);
  snapshot.generation = ad.loadGeneration_;
  snapshot.loading = ad.loading_;
  // Once a load is answered, the answer fields still hold old values, so they are copied only
  // while one is pending.
  if (ad.loading_) {
    snapshot.answerDue = ad.answerDue_;
    snapshot.answerCreative = IndexOf(creatives_, ad.answer_);
    snapshot.answerOrder = ad.answerOrder_;
  }
  if (const auto* banner = dynamic_cast<const BannerView*>(&ad)) {
    snapshot.visible = banner->visible_;
    snapshot.destroyed = banner->destroyed_;
  }
  return snapshot;
}

void HouseAdNetwork::Restore(const std::shared_ptr<Ad>& ad, const AdSnapshot& snapshot) {
  ad->loaded_ = snapshot.loaded;
  ad->creative_ = CreativeAt(creatives_, snapshot.creative);
  // Set before PostAnswer, whose answer is dropped unless its generation matches. The saved
  // answerOrder is not put back: PostAnswer hands out a new number, which is why callers must
  // restore in order.
  ad->loadGeneration_ = snapshot.generation;
  ad->loading_ = snapshot.loading;
  if (auto* banner = dynamic_cast<BannerView*>(ad.get())) {
    banner->visible_ = snapshot.visible;
    banner->destroyed_ = snapshot.destroyed;
  }
  if (snapshot.loading) {
    ad->PostAnswer(ad, snapshot.generation, CreativeAt(creatives_, snapshot.answerCreative), snapshot.answerDue);
  }
}

// The shift keeps the top 53 bits, as many as a double holds exactly. A raw value of 2^63 gives
// 2^52 * 2^-53 = 0.5, and the largest result is 1 - 2^-53.
double HouseAdNetwork::Draw() { return static_cast<double>(random_() >> 11) * 0x1.0p-53; }

const AdCreative* HouseAdNetwork::PickCreative(AdFormat format) {
  const auto choices = creatives_.OfFormat(format);
  // With no creative of the format, the load ends as a no-fill even though the fill chance passed.
  if (choices.empty()) return nullptr;
  return choices[static_cast<std::size_t>(random_() % choices.size())];
}

}  // namespace engine
