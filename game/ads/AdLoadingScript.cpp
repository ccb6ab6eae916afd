/*
 * Runs the overlay from showing to closing. Enabling it subscribes to the load failure event and
 * restarts the timer; a timeout or that event leads to Fail, which schedules Disable. Disabling
 * the object unsubscribes.
 */
#include "game/ads/AdLoadingScript.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/services/localization/Localization.h"
#include "game/ads/AdManager.h"

using Velmora::Ads::AdManager;

const engine::MethodTable& AdLoadingScript::Methods() const {
  // Invoke and CancelInvoke name the method by this string, so the three spellings must agree.
  static const engine::MethodTable table =
      engine::MethodTable::Of<AdLoadingScript>({{"Disable", &AdLoadingScript::Disable}});
  return table;
}

void AdLoadingScript::OnEnable() {
  AdManager::OnRewardedLoadFailedEvent.Add(this, &AdLoadingScript::OnRewardedLoadFailed);
  // A close still pending from the previous showing must not cut this one short.
  CancelInvoke("Disable");
  timer = 0.0f;
  canStart = true;
  ShowTerm("Loading Ad");
  AdManager::Instance()->HideAllBanners();
}

void AdLoadingScript::OnDisable() {
  AdManager::OnRewardedLoadFailedEvent.Remove(this, &AdLoadingScript::OnRewardedLoadFailed);
  canStart = false;
  timer = 0.0f;
}

void AdLoadingScript::Update() {
  if (!canStart) return;
  timer += GetWorld().DeltaTime();
  if (timer >= waitTime) {
    // With waitTime at 20, a timer of 20.3 leaves 0.3; OnEnable clears it before the next showing.
    timer -= waitTime;
    Fail();
  }
}

void AdLoadingScript::OnRewardedLoadFailed(std::string) { Fail(); }

void AdLoadingScript::Fail() {
  ShowTerm("Loading Ad Failed");
  // Stops Update from counting, so the timeout cannot fire again during the closing delay.
  canStart = false;
  Invoke("Disable", 0.5f);
}

void AdLoadingScript::Disable() { GetObject().SetActive(false); }

void AdLoadingScript::ShowTerm(const char* term) {
  if (engine::Text* text = loadingTxt.Get()) text->text = engine::Localization::Main().GetTranslation(term);
}
