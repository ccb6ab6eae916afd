/*
 * Runs the start-up sequence as a chain of delayed calls made by name. OnEnable schedules the
 * loading overlay and the decision side by side; the decision then schedules the start panel, so
 * the panel cannot open before it. The fetch report only raises a flag, which the decision reads
 * once.
 */
#include "game/startup/InitController.h"

#include "engine/core/Log.h"
#include "game/ads/AdManager.h"
#include "game/core/Constants.h"
#include "game/core/BackgroundMusic.h"
#include "game/overlays/GlobalUIController.h"
#include "game/remote/FirebaseManager.h"

using Velmora::GlobalUIController;

// These strings are what Invoke is given, so renaming a handler means changing both places.
const engine::MethodTable& InitController::Methods() const {
  static const engine::MethodTable table = engine::MethodTable::Of<InitController>({
      {"HandleLogo", &InitController::HandleLogo},
      {"CheckFirebase", &InitController::CheckFirebase},
      {"OpenStartPanel", &InitController::OpenStartPanel},
  });
  return table;
}

void InitController::OnEnable() {
  Invoke("HandleLogo", kLogoSeconds);
  Invoke("CheckFirebase", kDecisionSeconds);
  FirebaseManager::ActionFetchCompleted.Add(this, &InitController::FirebaseFetchCompleted);
}

void InitController::OnDisable() {
  FirebaseManager::ActionFetchCompleted.Remove(this, &InitController::FirebaseFetchCompleted);
}

// The argument is ignored: either value marks the fetch as over.
void InitController::FirebaseFetchCompleted(bool /*isTrue*/) { isFirebase = true; }

void InitController::HandleLogo() {
  GlobalUIController* ui = GlobalUIController::Instance();
  engine::SetShown(ui->loadingScreen, true);
}

void InitController::CheckFirebase() {
  // isInto is set even if no interstitial is available; control then drops to the remote wait
  // below. With the ad ready the panel opens at 5 + 1 = 6 s, with the fallback wait at 5 + 5 = 10
  // s.
  if (isFirebase && !isInto) {
    isInto = true;
    if (Velmora::Ads::AdManager::Instance()->IsInterstitialAvailable(Velmora::Ads::InterstialPlacement::LAUNCH)) {
      engine::log::Info("AD LOADED");
      Invoke("OpenStartPanel", kLoadedDelaySeconds);
      return;
    }
  }
  const FirebaseManager::RemoteWait delay =
      FirebaseManager::Instance()->GetFirebaseWaitValue(Velmora::Constants::LOGO_TIME_FREQUENCY, kFallbackDelaySeconds);
  engine::log::Info("LOADING MORE ", delay.seconds, " SEC", delay.bounded);
  Invoke("OpenStartPanel", static_cast<float>(delay.seconds));
}

void InitController::OpenStartPanel() {
  Velmora::BackgroundMusic::Instance()->StartBGMusic();
  GlobalUIController* ui = GlobalUIController::Instance();
  engine::SetShown(ui->startScreen, true);
}
