/*
 * Drives the pause dialog from its showing to one of three exits. Showing it requests an
 * interstitial, and the banner waits for that ad's closed event. Continue hands the ride back to
 * the session and hides the dialog, while Retry and Home put up the loading screen and load a
 * scene.
 */
#include "game/pages/Pause.h"

#include "engine/core/Object.h"
#include "game/ads/AdManager.h"
#include "game/core/Constants.h"
#include "game/core/StaticDataHandler.h"
#include "game/pages/LevelSession.h"
#include "game/pages/PageActions.h"
#include "game/pages/PopIn.h"
#include "game/remote/AnalyticsEvents.h"

using Velmora::Constants;
using Velmora::Ads::AdManager;
using Velmora::Ads::BannerPlacement;
using Velmora::Ads::InterstialPlacement;

void Pause::OnEnable() {
  // Subscribed before the request, so a closed event raised during that call is still heard.
  AdManager::OnInterstitialClosedEvent.Add(this, &Pause::OnInterstitialClosed);
  AdManager::Instance()->ShowInterstitial(InterstialPlacement::LEVEL_PAUSE);
  AnalyticsEvents::LevelPause(Velmora::StaticDataHandler::Instance()->SelectedLevel);
  ScallingButtons();
}

void Pause::OnDisable() {
  // Without this, an interstitial closing after the dialog is gone would bring the banner up over
  // the ride.
  AdManager::OnInterstitialClosedEvent.Remove(this, &Pause::OnInterstitialClosed);
  AdManager::Instance()->HideBanner(BannerPlacement::RECTANGLE);
}

void Pause::OnInterstitialClosed() { AdManager::Instance()->ShowBanner(BannerPlacement::RECTANGLE); }

void Pause::Continue() {
  if (!pages::Gate()) return;
  if (LevelSession* session = LevelSession::Current()) session->Setstatus(LevelStatus::PAUSERESUME);
  AdManager::Instance()->HideBanner(BannerPlacement::RECTANGLE);
  GetObject().SetActive(false);
}

void Pause::Retry() {
  if (!pages::Gate()) return;
  AdManager::Instance()->HideBanner(BannerPlacement::RECTANGLE);
  pages::ShowLoadingScreen();
  // Restarting is loading the active scene again, so no session status is set here.
  pages::LoadScene(*this, pages::ActiveScene());
}

void Pause::Home() {
  if (!pages::Gate()) return;
  AdManager::Instance()->ShowInterstitial(InterstialPlacement::OTHER);
  AdManager::Instance()->HideBanner(BannerPlacement::RECTANGLE);
  pages::ShowLoadingScreen();
  pages::LoadScene(*this, Constants::HOME);
}

void Pause::ScallingButtons() {
  // The panel opens first and the buttons follow a quarter of a second apart, at 0.25, 0.5 and
  // 0.75.
  PopIn({
      {BG.Get(), kPanelFrom, 0.0f},
      {ContinueBtn.Get(), kButtonFrom, 0.25f},
      {RetryBtn.Get(), kButtonFrom, 0.5f},
      {HomeBtn.Get(), kButtonFrom, 0.75f},
  });
}

void Pause::OnCloned(const engine::CloneMap& map) {
  for (engine::Ref<engine::Object>* object : {&BG, &ContinueBtn, &RetryBtn, &HomeBtn}) map.Remap(*object);
}
