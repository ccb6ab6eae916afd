#include "game/autoplay/PagePilot.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/services/Services.h"
#include "engine/services/ads/AdViewSystem.h"
#include "engine/services/ads/HouseAdNetwork.h"
#include "game/core/StaticDataHandler.h"
#include "game/overlays/GlobalUIController.h"
#include "game/pages/CompletePage.h"
#include "game/pages/FailedPage.h"
#include "game/pages/OutOffuel.h"
#include "game/pages/Pause.h"
#include "game/pages/RewardPage.h"
#include "game/pages/TimerScript.h"

namespace {

using Velmora::GlobalUIController;

template <class T>
engine::Object* ShownPage(engine::World& world) {
  T* page = world.FindObjectOfType<T>();
  return page != nullptr ? &page->GetObject() : nullptr;
}

}  // namespace

bool PagePilot::Step(engine::World& world) {
  world_ = &world;
  if (end_ != End::None) return true;
  if (FullScreenAd()) return true;
  if (StartScreens() || RateUs()) return true;
  GlobalUIController& ui = *GlobalUIController::Instance();
  // Waits for the video or the scene.
  if (engine::IsShown(ui.AdLoadingScreen) || engine::IsShown(ui.loadingScreen)) return true;
  return Reward() || Complete() || FailedPage() || Rescue() || Pause();
}

bool PagePilot::Tap(engine::Object* object) { return tapper_.TapWhenReady(*world_, object); }

bool PagePilot::Tap(const engine::Object* page, const char* button) {
  return page != nullptr && Tap(page->FindDescendant(button));
}

bool PagePilot::FullScreenAd() {
  const std::shared_ptr<const engine::FullScreenAd> ad = engine::Services::Ads().Showing();
  if (ad == nullptr) return false;
  if (seenAd_.lock() != ad) {
    seenAd_ = ad;
    // A rescue video counts once it is on screen, not when the watch button was tapped.
    if (ad->IsRewarded() && rescueVideoOn_.Get() != nullptr) ++rescued_;
  }
  // The close button, once the ad shows it (a rewarded one after its reward): tapped where the
  // ad layer draws it, as a player would; without the ad layer, closed directly.
  if (!ad->CanClose()) return true;
  if (const engine::AdViewSystem* view = world_->FindSystem<engine::AdViewSystem>();
      view != nullptr && view->CloseButton()) {
    Tap(view->CloseButton());
  } else {
    engine::Services::Ads().CloseShowing();
  }
  return true;
}

bool PagePilot::StartScreens() {
  GlobalUIController& ui = *GlobalUIController::Instance();
  if (engine::IsShown(ui.internetCheckScreen)) {
    if (Tap(ui.internetCheckScreen->FindDescendant("QuitBtn"))) {
      engine::log::Warn("autoplay: no internet connection; quit from the no-internet screen");
      end_ = End::Offline;
    }
    return true;
  }
  if (engine::IsShown(ui.startScreen)) {
    Tap(ui.startScreen->FindDescendant("TapToStart"));
    return true;
  }
  if (engine::IsShown(ui.exitScreen)) {
    Tap(ui.exitScreen->FindDescendant("NoBtn"));
    return true;
  }
  return false;
}

bool PagePilot::RateUs() {
  GlobalUIController& ui = *GlobalUIController::Instance();
  if (!engine::IsShown(ui.rateusScreen)) return false;
  engine::Object& panel = *ui.rateusScreen.Get();
  if (rateOffers_ == 0) {
    // The first offer: closed without a rating, once the close button is there.
    if (Tap(&panel, "CloseBtn")) {
      ++rateOffers_;
      engine::log::Info("autoplay: rate-us closed");
    }
    return true;
  }
  if (!rated_) {
    if (Tap(&panel, "RateStar4")) rated_ = true;
    return true;
  }
  if (Tap(&panel, "RateBtn")) {
    ++rateOffers_;
    engine::log::Info("autoplay: rated four stars");
  }
  return true;
}

bool PagePilot::Reward() {
  engine::Object* page = ShownPage<RewardPage>(*world_);
  if (page == nullptr) return false;
  if (countedReward_.Get() != page) {
    countedReward_ = page;
    ++completed_;
    failuresOfLevel_ = 0;
  }
  const RewardPage& reward = *page->GetComponent<RewardPage>();
  if (reward.Paid()) {
    // The double reward is in; the complete page follows.
    if (reward.PaidDouble() && countedDouble_.Get() != page) {
      countedDouble_ = page;
      ++doubled_;
    }
    return true;
  }
  const bool doubleIt = completed_ % 2 == 0;
  if (doubleIt && rewardVideoOn_.Get() != page) {
    if (Tap(page, "DoubleBtn")) {
      rewardVideoOn_ = page;
      engine::log::Info("autoplay: doubling the reward of ", reward.levelReward, " with a video");
    }
    return true;
  }
  // Collects, also when the video did not come.
  if (Tap(page, "CollectBtn")) engine::log::Info("autoplay: collected ", reward.levelReward);
  return true;
}

bool PagePilot::Complete() {
  engine::Object* page = ShownPage<CompletePage>(*world_);
  if (page == nullptr) return false;
  const engine::Object* next = page->FindDescendant("next");
  if (next != nullptr && next->ActiveInHierarchy()) {
    Tap(page, "next");
  } else {
    Tap(page, "home");
  }
  return true;
}

bool PagePilot::FailedPage() {
  engine::Object* page = ShownPage<::FailedPage>(*world_);
  if (page == nullptr) return false;
  const int level = Velmora::StaticDataHandler::Instance()->SelectedLevel;
  if (countedFailed_.Get() != page) {
    countedFailed_ = page;
    ++failed_;
    failuresOfLevel_ = level == failedLevel_ ? failuresOfLevel_ + 1 : 1;
    failedLevel_ = level;
  }
  if (failuresOfLevel_ <= kRetries) {
    if (Tap(page, "retry")) engine::log::Info("autoplay: retrying level ", level + 1);
  } else if (Tap(page, "home")) {
    engine::log::Warn("autoplay: level ", level + 1, " failed ", failuresOfLevel_, " times; giving up");
    end_ = End::GaveUp;
  }
  return true;
}

bool PagePilot::Rescue() {
  engine::Object* page = ShownPage<OutOffuel>(*world_);
  const char* giveUp = "Back";
  if (page == nullptr) {
    page = ShownPage<TimerScript>(*world_);
    giveUp = "Close";
  }
  if (page == nullptr) {
    rescueVideoOn_ = nullptr;  // a dialog shown again later in the level is a new offer
    return false;
  }
  if (rescueVideoOn_.Get() != page) {
    if (Tap(page, "watchvideo")) {
      rescueVideoOn_ = page;
      engine::log::Info("autoplay: watching a video to go on (", page->name, ")");
    }
    return true;
  }
  // The dialog is still up after its video: it did not come, so the player gives up.
  if (Tap(page, giveUp)) {
    engine::log::Info("autoplay: no video; giving up (", page->name, ")");
  }
  return true;
}

bool PagePilot::Pause() {
  engine::Object* page = ShownPage<::Pause>(*world_);
  if (page == nullptr) return false;
  Tap(page, "ContinueBtn");
  return true;
}
