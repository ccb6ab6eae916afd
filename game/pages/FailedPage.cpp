/*
 * Runs the level failed page from its opening to the choice of the next scene. OnEnable ends the
 * session, fills in the ride time, puts the banner up and counts the failure, then schedules the
 * interstitial and the buttons. ShowADDD and the ad's close event both lead to
 * OnInterstitialClosed, which requests the banner again. Home and Retry drop that subscription
 * before they leave, while the third button opens a link and keeps the page.
 */
#include "game/pages/FailedPage.h"

#include <string>

#include "engine/core/Log.h"
#include "game/ads/AdManager.h"
#include "game/core/Constants.h"
#include "game/core/Frequency.h"
#include "game/core/StaticDataHandler.h"
#include "game/overlays/StoreLinks.h"
#include "game/pages/LevelSession.h"
#include "game/pages/PageActions.h"
#include "game/pages/PopIn.h"
#include "game/remote/AnalyticsEvents.h"
#include "game/remote/FirebaseManager.h"

using Velmora::Constants;
using Velmora::StaticDataHandler;
using Velmora::Ads::AdManager;
using Velmora::Ads::BannerPlacement;
using Velmora::Ads::InterstialPlacement;

// The names here are the ones OnEnable passes to Invoke, and the two have to stay the same.
const engine::MethodTable& FailedPage::Methods() const {
  static const engine::MethodTable table = engine::MethodTable::Of<FailedPage>({
      {"ShowADDD", &FailedPage::ShowADDD},
      {"ActivateBtns", &FailedPage::ActivateBtns},
  });
  return table;
}

void FailedPage::OnEnable() {
  // The level is lost, also when the out-of-time dialog gave up without a status of its own.
  if (LevelSession* session = LevelSession::Current()) session->EndLevel();
  // Subscribed before the ad is scheduled, so its close event finds the page listening.
  AdManager::OnInterstitialClosedEvent.Add(this, &FailedPage::OnInterstitialClosed);
  ScallingButtons();
  ScoreSetUp();
  // The banner goes up at once here, whereas the level complete page holds it back until the ad
  // and the rate offer are settled.
  AdManager::Instance()->ShowBanner(BannerPlacement::RECTANGLE);
  StaticDataHandler* data = StaticDataHandler::Instance();
  // Raised before the delayed ShowADDD reads it, so the current failure counts: a counter of 0 is
  // tested as 1.
  data->levelFailAdFreq += 1;
  Invoke("ShowADDD", 1.0f);
  Invoke("ActivateBtns", 1.0f);
  AnalyticsEvents::LevelFailed(data->SelectedLevel);
}

void FailedPage::OnDisable() {
  // The event is static and outlasts the page. Home and Retry remove the handler earlier, but a
  // page that is simply hidden relies on this call.
  AdManager::OnInterstitialClosedEvent.Remove(this, &FailedPage::OnInterstitialClosed);
  AdManager::Instance()->HideBanner(BannerPlacement::RECTANGLE);
}

void FailedPage::ScoreSetUp() {
  if (LevelSession* session = LevelSession::Current()) {
    // Without a session or a text element the field keeps what it had, and the page still opens.
    if (engine::Text* text = timeSpent.Get()) text->text = session->GetTimeSpent();
  }
}

void FailedPage::ShowADDD() {
  const int frequency = FirebaseManager::Instance()->GetFirebaseIntValue(Constants::LEVEL_FAIL_AD_FREQUENCY, 1);
  if (!Velmora::PassesFrequency(StaticDataHandler::Instance()->levelFailAdFreq, frequency)) {
    // A failure that the frequency skips shows no ad, so the banner step is run directly instead
    // of waiting for a close event.
    OnInterstitialClosed();
    return;
  }
  engine::log::Info("FailedPage: level-result interstitial");
  AdManager::Instance()->ShowInterstitial(InterstialPlacement::LEVEL_RESULT);
}

void FailedPage::OnInterstitialClosed() { AdManager::Instance()->ShowBanner(BannerPlacement::RECTANGLE); }

// The buttons are built with taps off, and this call, a second after opening, is what makes the
// page usable.
void FailedPage::ActivateBtns() { pages::SetInteractable({&retry, &home, &more}, true); }

void FailedPage::Home() {
  if (!pages::Gate()) return;
  // Must come before the interstitial below, whose close event would otherwise put the banner back
  // while the home scene loads.
  AdManager::OnInterstitialClosedEvent.Remove(this, &FailedPage::OnInterstitialClosed);
  AdManager::Instance()->ShowInterstitial(InterstialPlacement::OTHER);
  AdManager::Instance()->HideBanner(BannerPlacement::RECTANGLE);
  pages::ShowLoadingScreen();
  pages::LoadScene(*this, Constants::HOME);
}

void FailedPage::Retry() {
  if (!pages::Gate()) return;
  AdManager::OnInterstitialClosedEvent.Remove(this, &FailedPage::OnInterstitialClosed);
  const std::string scene = pages::ActiveScene();
  AdManager::Instance()->HideBanner(BannerPlacement::RECTANGLE);
  pages::ShowLoadingScreen();
  // Reloads the scene that was just played with SelectedLevel unchanged, so the same level starts
  // over.
  pages::LoadScene(*this, scene);
}

void FailedPage::OnClickMore() {
  if (!pages::Gate()) return;
  // No scene loads and no subscription is dropped, so the page goes on working when the player
  // returns from the link.
  Velmora::StoreLinks::OpenDeveloperPage();
}

void FailedPage::ScallingButtons() {
  PopIn({
      {BG.Get(), kPanelFrom, 0.0f},
      {retry.Get(), kButtonFrom, 0.25f},
      {home.Get(), kButtonFrom, 0.5f},
      {more.Get(), kButtonFrom, 0.75f},
  });
}

// A reference added to this page has to be remapped here too, as the defaulted copy constructor
// does not do it.
void FailedPage::OnCloned(const engine::CloneMap& map) {
  map.Remap(timeSpent);
  for (engine::Ref<engine::Object>* object : {&BG, &retry, &home, &more}) map.Remap(*object);
}
