/*
 * Carries a rewarded video from request to grant through the ad facade's events. RequestVideo
 * raises the overlay and asks for an ad, the loaded event shows it under the page's tag, and the
 * reward event calls the derived GrantReward. The handlers run only between Listen and
 * StopListening.
 */
#include "game/pages/RewardedPage.h"

#include "engine/core/Log.h"
#include "game/ads/AdManager.h"
#include "game/pages/PageActions.h"

using Velmora::Ads::AdManager;
using Velmora::Ads::RewardPlacement;

void RewardedPage::Listen() {
  AdManager::OnRewardedLoadedEvent.Add(this, &RewardedPage::OnRewardedLoaded);
  AdManager::OnRewardedClosedEvent.Add(this, &RewardedPage::OnRewardedClosed);
  AdManager::OnRewardedAdRewardedEvent.Add(this, &RewardedPage::OnRewardedAdRewarded);
}

void RewardedPage::StopListening() {
  AdManager::OnRewardedLoadedEvent.Remove(this, &RewardedPage::OnRewardedLoaded);
  AdManager::OnRewardedClosedEvent.Remove(this, &RewardedPage::OnRewardedClosed);
  AdManager::OnRewardedAdRewardedEvent.Remove(this, &RewardedPage::OnRewardedAdRewarded);
}

void RewardedPage::RequestVideo() {
  pages::ShowAdLoadingScreen(true);
  AdManager::Instance()->RequestRewardAd(RewardPlacement::REGULAR);
}

void RewardedPage::OnRewardedLoaded() {
  engine::log::Info(TypeName(), ": rewarded video loaded");
  AdManager* ads = AdManager::Instance();
  if (ads->IsRewardedAvailable(RewardPlacement::REGULAR))
    ads->ShowRewardedWithTag(rewardedVideoTag, RewardPlacement::REGULAR);
}

void RewardedPage::OnRewardedClosed() {
  engine::log::Info(TypeName(), ": rewarded video closed");
  pages::ShowAdLoadingScreen(false);
}

void RewardedPage::OnRewardedAdRewarded(std::string rewardTag) {
  engine::log::Info(TypeName(), ": reward for '", rewardTag, "'");
  // The events are shared by the pages, so a reward earned under another page's tag must not pay
  // out here.
  if (rewardTag != rewardedVideoTag) return;
  GrantReward();
  // A grant may hide the page and so unsubscribe it; the closed event would then no longer arrive
  // to remove the overlay.
  pages::ShowAdLoadingScreen(false);
}
