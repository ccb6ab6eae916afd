/*
 * Runs the level complete page from its opening to the choice of the next scene. OnEnable records
 * the win, fills in the texts and schedules ShowADDD, which either shows the interstitial or goes
 * straight to OnInterstitialClosed; that handler then picks the rate offer or the rectangle
 * banner. Start schedules the buttons, which are built disabled. The exits share one pattern: pass
 * the gate, drop the interstitial subscription, hide the banner, show the loading screen and load
 * a scene.
 */
#include "game/pages/CompletePage.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/ads/AdManager.h"
#include "game/core/LevelRecords.h"
#include "game/core/Constants.h"
#include "game/core/Frequency.h"
#include "game/core/StaticDataHandler.h"
#include "game/overlays/GlobalUIController.h"
#include "game/pages/LevelSession.h"
#include "game/pages/PageActions.h"
#include "game/pages/PopIn.h"
#include "game/remote/AnalyticsEvents.h"
#include "game/remote/FirebaseManager.h"

using Velmora::Constants;
using Velmora::GlobalUIController;
using Velmora::StaticDataHandler;
using Velmora::Ads::AdManager;
using Velmora::Ads::BannerPlacement;
using Velmora::Ads::InterstialPlacement;

const engine::MethodTable& CompletePage::Methods() const {
  // Invoke finds its targets by these strings, so a method that is to be delayed needs an entry
  // here under the same name.
  static const engine::MethodTable table = engine::MethodTable::Of<CompletePage>({
      {"ShowADDD", &CompletePage::ShowADDD},
      {"ActivateBtns", &CompletePage::ActivateBtns},
  });
  return table;
}

void CompletePage::OnEnable() {
  StaticDataHandler* data = StaticDataHandler::Instance();
  engine::log::Info("CompletePage: cash collected ", data->cashCollected);
  AdManager::OnInterstitialClosedEvent.Add(this, &CompletePage::OnInterstitialClosed);
  GlobalUIController::RatePanelStatus.Add(this, &CompletePage::RatePanelStatus);
  data->SetUnlockedLevels();
  if (engine::Text* text = Cash.Get()) text->text = std::to_string(data->cashCollected);
  // The latest new best is matched against the selected level, so a record set on another level
  // does not bring up the ribbon.
  engine::SetShown(newBest, game::LevelRecords::LatestNewBest() == data->SelectedLevel);
  ScoreSetUp();
  // Counted before ShowADDD runs a second later, so both frequency tests include this completion:
  // a counter of 2 is tested as 3.
  data->levelCompleteFreq += 1;
  Invoke("ShowADDD", 1.0f);
  AnalyticsEvents::LevelComplete(data->SelectedLevel);
}

void CompletePage::Start() {
  if (LevelSession* session = LevelSession::Current()) session->Setstatus(LevelStatus::COMPLETED);
  Invoke("ActivateBtns", 1.0f);
  ScallingButtons();
}

void CompletePage::OnDisable() {
  // Both events are static and outlast the page, so the subscriptions made in OnEnable have to end
  // here.
  AdManager::OnInterstitialClosedEvent.Remove(this, &CompletePage::OnInterstitialClosed);
  GlobalUIController::RatePanelStatus.Remove(this, &CompletePage::RatePanelStatus);
  AdManager::Instance()->HideBanner(BannerPlacement::RECTANGLE);
}

void CompletePage::ScoreSetUp() {
  if (LevelSession* session = LevelSession::Current()) {
    if (engine::Text* text = timeSpent.Get()) text->text = session->GetTimeSpent();
  }
  // Level 14 gets no next button, which leaves retry and home.
  if (StaticDataHandler::Instance()->SelectedLevel == 14) engine::SetShown(next, false);
}

void CompletePage::ShowADDD() {
  const int frequency = FirebaseManager::Instance()->GetFirebaseIntValue(Constants::LEVEL_COMPLETE_AD_FREQUENCY, 1);
  if (!Velmora::PassesFrequency(StaticDataHandler::Instance()->levelCompleteFreq, frequency)) {
    // With no ad there is no close event to wait for, so the handler is called directly and the
    // rate offer or banner still gets its turn.
    OnInterstitialClosed();
    return;
  }
  AdManager::Instance()->ShowInterstitial(InterstialPlacement::LEVEL_RESULT);
}

void CompletePage::OnInterstitialClosed() {
  // The banner goes up here only when the rating frequency passes this completion over; otherwise
  // RatePanelStatus handles it as the panel opens and closes.
  if (!ShowRatePop()) AdManager::Instance()->ShowBanner(BannerPlacement::RECTANGLE);
}

bool CompletePage::ShowRatePop() {
  const int frequency = FirebaseManager::Instance()->GetFirebaseIntValue(Constants::RATING_FREQUENCY, 1);
  if (!Velmora::PassesFrequency(StaticDataHandler::Instance()->levelCompleteFreq, frequency)) return false;
  if (GetWorld().Store().GetInt(Constants::RATED, 0) == 0) GlobalUIController::Instance()->ShowRate(false);
  // True means that the rating frequency picked this completion, not that the panel opened: a
  // player who has already rated gets true without a panel.
  return true;
}

// Keeps the banner and the rate panel from being up together: opening the panel hides the banner,
// closing it brings the banner back.
void CompletePage::RatePanelStatus(bool status) {
  if (status) {
    AdManager::Instance()->HideBanner(BannerPlacement::RECTANGLE);
  } else {
    AdManager::Instance()->ShowBanner(BannerPlacement::RECTANGLE);
  }
}

void CompletePage::ActivateBtns() { pages::SetInteractable({&retry, &home, &next}, true); }

void CompletePage::Next() {
  if (!pages::Gate()) return;
  // The close event does not say which ad closed, so without this the interstitial shown on the
  // way out would bring up the rate offer or the banner again.
  AdManager::OnInterstitialClosedEvent.Remove(this, &CompletePage::OnInterstitialClosed);
  StaticDataHandler* data = StaticDataHandler::Instance();
  if (FirebaseManager::Instance()->GetFirebaseValue(Constants::DIRECTNEXTLEVEL) == Constants::TRUE) {
    // The level is chosen by SelectedLevel, not by the scene name, so raising it and reloading the
    // active scene starts the next one: 4 becomes 5 in the same scene.
    data->SelectedLevel += 1;
    pages::ShowLoadingScreen();
    pages::LoadScene(*this, pages::ActiveScene());
  } else {
    // Set before the home scene loads, so that the flag is already in place when that scene reads
    // it.
    data->isLevelSelection = true;
    AdManager::Instance()->ShowInterstitial(InterstialPlacement::OTHER);
    pages::ShowLoadingScreen();
    pages::LoadScene(*this, Constants::HOME);
  }
  AdManager::Instance()->HideBanner(BannerPlacement::RECTANGLE);
}

void CompletePage::Home() {
  if (!pages::Gate()) return;
  AdManager::OnInterstitialClosedEvent.Remove(this, &CompletePage::OnInterstitialClosed);
  AdManager::Instance()->HideBanner(BannerPlacement::RECTANGLE);
  AdManager::Instance()->ShowInterstitial(InterstialPlacement::OTHER);
  pages::ShowLoadingScreen();
  pages::LoadScene(*this, Constants::HOME);
}

void CompletePage::retryfun() {
  if (!pages::Gate()) return;
  const std::string scene = pages::ActiveScene();
  AdManager::OnInterstitialClosedEvent.Remove(this, &CompletePage::OnInterstitialClosed);
  AdManager::Instance()->HideBanner(BannerPlacement::RECTANGLE);
  pages::ShowLoadingScreen();
  AnalyticsEvents::LevelRetry(StaticDataHandler::Instance()->SelectedLevel);
  // SelectedLevel is left as it is, so reloading the scene replays the same level.
  pages::LoadScene(*this, scene);
}

void CompletePage::ScallingButtons() {
  PopIn({
      {BG.Get(), kPanelFrom, 0.0f},
      {retry.Get(), kButtonFrom, 0.25f},
      {home.Get(), kButtonFrom, 0.5f},
      {next.Get(), kButtonFrom, 0.75f},
      {Star1.Get(), kButtonFrom, 1.25f, 2.0f},
      {Star2.Get(), kButtonFrom, 1.5f, 2.0f},
      {Star3.Get(), kButtonFrom, 1.75f, 2.0f},
  });
}

void CompletePage::OnCloned(const engine::CloneMap& map) {
  map.Remap(timeSpent);
  map.Remap(Cash);
  // These share one reference type and fit in a loop; the two text references above have another
  // type and are remapped singly.
  for (engine::Ref<engine::Object>* object : {&BG, &retry, &home, &next, &Star1, &Star2, &Star3, &newBest})
    map.Remap(*object);
}
