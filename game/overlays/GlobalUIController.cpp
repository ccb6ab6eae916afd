/*
 * Moves the player off the start screen, to the home scene or to the no-internet screen, and
 * switches the shared rate and exit overlays. The tap and the retry button both pass the input
 * gate and then run LeaveStartScreen, so a retry repeats the whole decision. Rate panel changes go
 * through ToggleRatePanelStatus, which keeps the visibility and the event in step.
 */
#include "game/overlays/GlobalUIController.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/device/Application.h"
#include "game/ads/AdManager.h"
#include "game/core/Constants.h"
#include "game/core/InputManager.h"
#include "game/core/StaticDataHandler.h"
#include "game/remote/FirebaseManager.h"

namespace Velmora {

void GlobalUIController::OnClickTapToStart() {
  if (!InputManager::Instance()->canInput(0.25f, true)) return;
  LeaveStartScreen();
}

void GlobalUIController::LeaveStartScreen() {
  // The connection is checked only while the remote switch is on; with the switch off, an offline
  // device still goes on to the home scene.
  if (FirebaseManager::Instance()->IsFirebaseValueTrue(Constants::NoInternetCheck) &&
      !StaticDataHandler::Instance()->CheckInternet()) {
    engine::SetShown(internetCheckScreen, true);
    engine::SetShown(startScreen, false);
    return;
  }
  engine::SetShown(internetCheckScreen, false);
  engine::SetShown(startScreen, false);
  Ads::AdManager::Instance()->ShowInterstitial(Ads::InterstialPlacement::LAUNCH);
  // Run here, on the kept-alive object, so the load outlives the scene it replaces.
  StartSequence(StaticDataHandler::Instance()->LoadYourAsyncScene(Constants::HOME));
}

void GlobalUIController::OnClickRetryInternet() {
  if (!InputManager::Instance()->canInput(0.25f, true)) return;
  engine::log::Info("checking the connection again");
  LeaveStartScreen();
}

void GlobalUIController::OnClickQuit() {
  if (!InputManager::Instance()->canInput(0.25f, true)) return;
  engine::Application::Quit();
}

void GlobalUIController::ShowRate(bool isMenu) {
  // Outside the menu a true DISABLE_RATING turns this into a close, which still raises the event
  // with false, so the level complete page puts its banner up.
  ToggleRatePanelStatus(isMenu || !FirebaseManager::Instance()->IsFirebaseValueTrue(Constants::DISABLE_RATING));
}

void GlobalUIController::ToggleRatePanelStatus(bool status) {
  engine::SetShown(rateusScreen, status);
  if (RatePanelStatus.HasHandlers()) RatePanelStatus.Raise(status);
}

void GlobalUIController::OnExitNo() { engine::SetShown(exitScreen, false); }

void GlobalUIController::OnCloned(const engine::CloneMap& map) {
  // A new overlay field has to join this list, because the defaulted copy constructor does no
  // remapping.
  for (engine::Ref<engine::Object>* overlay :
       {&startScreen, &exitScreen, &rateusScreen, &loadingScreen, &totalCash, &AdLoadingScreen, &internetCheckScreen}) {
    map.Remap(*overlay);
  }
}

}  // namespace Velmora
