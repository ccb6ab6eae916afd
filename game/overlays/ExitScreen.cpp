/*
 * Ties the exit dialog to its ads: enabling it asks for an interstitial, the closing of one brings
 * the rectangle banner, and leaving takes the banner down again. Both answers pass the input gate
 * first.
 */
#include "game/overlays/ExitScreen.h"

#include "engine/device/Application.h"
#include "game/ads/AdManager.h"
#include "game/core/InputManager.h"
#include "game/overlays/GlobalUIController.h"

namespace Velmora {

using Ads::AdManager;
using Ads::BannerPlacement;

void ExitScreen::OnEnable() {
  // Subscribed before the request, so a closing reported at once is not missed.
  AdManager::OnInterstitialClosedEvent.Add(this, &ExitScreen::OnInterstitialClosed);
  AdManager::Instance()->ShowInterstitial(Ads::InterstialPlacement::EXIT);
}

void ExitScreen::OnDisable() {
  AdManager::OnInterstitialClosedEvent.Remove(this, &ExitScreen::OnInterstitialClosed);
  AdManager::Instance()->HideBanner(BannerPlacement::RECTANGLE);
}

// The event does not say which interstitial closed, so one from another placement brings the
// banner too while the dialog is enabled.
void ExitScreen::OnInterstitialClosed() { AdManager::Instance()->ShowBanner(BannerPlacement::RECTANGLE); }

void ExitScreen::OnExitYes() {
  if (!InputManager::Instance()->canInput(0.25f, true)) return;
  AdManager::Instance()->HideBanner(BannerPlacement::RECTANGLE);
  engine::Application::Quit();
}

void ExitScreen::OnExitNo() {
  if (!InputManager::Instance()->canInput(0.25f, true)) return;
  AdManager::Instance()->HideBanner(BannerPlacement::RECTANGLE);
  GlobalUIController::Instance()->OnExitNo();
}

}  // namespace Velmora
