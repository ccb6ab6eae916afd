#include "game/pages/RewardPage.h"

#include <string>

#include "engine/core/KeyValueStore.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/ads/AdManager.h"
#include "game/core/CashManager.h"
#include "game/core/LevelRecords.h"
#include "game/core/StaticDataHandler.h"
#include "game/pages/LevelSession.h"
#include "game/pages/PageActions.h"
#include "game/pages/PopIn.h"

using Velmora::Ads::AdManager;
using Velmora::Ads::BannerPlacement;

const engine::MethodTable& RewardPage::Methods() const {
  static const engine::MethodTable table =
      engine::MethodTable::Of<RewardPage>({{"EnableComplete", &RewardPage::EnableComplete}});
  return table;
}

void RewardPage::OnEnable() {
  LevelSession* session = LevelSession::Current();
  const int level = Velmora::StaticDataHandler::Instance()->SelectedLevel;
  if (session != nullptr) {
    session->EndLevel();  // the level is won
    // The ride is over: its time counts for the level's best.
    game::LevelRecords(GetWorld().Store()).Submit(level, session->TimeSpentSeconds(), session->FuelTank());
  }
  levelReward = session != nullptr ? session->LevelReward(level) : 0;
  if (engine::Text* text = rewardCashTxt.Get()) text->text = std::to_string(levelReward);
  paid_ = false;
  paidDouble_ = false;
  pages::SetInteractable({&collectBtn, &watchVideoBtn}, true);
  Listen();
  AdManager::Instance()->ShowBanner(BannerPlacement::RECTANGLE);
}

void RewardPage::Start() { PopIn({{Bg.Get(), kPanelFrom, 0.0f}}); }

void RewardPage::OnDisable() { StopListening(); }

bool RewardPage::Pay(int amount) {
  if (paid_) return false;
  paid_ = true;
  pages::SetInteractable({&collectBtn, &watchVideoBtn}, false);
  Velmora::StaticDataHandler& data = *Velmora::StaticDataHandler::Instance();
  data.cashCollected = amount;
  // The reward and the finished level are stored together, so that a game stopped at any moment
  // neither keeps the cash of a level it will offer again nor opens the next level unpaid. The
  // complete page records the level again when it is shown, which then changes nothing.
  engine::StoreTransaction together(GetWorld().Store());
  Velmora::CashManager::Instance()->AddCash(amount);
  data.SetUnlockedLevels();
  return true;
}

void RewardPage::OnClickCollect() {
  if (!pages::Gate()) return;
  if (!Pay(levelReward)) return;
  EnableComplete();
}

void RewardPage::OnClickWatchVideoBtn() {
  if (!pages::Gate()) return;
  if (paid_) return;
  RequestVideo();
}

void RewardPage::GrantReward() {
  if (!Pay(2 * levelReward)) return;
  paidDouble_ = true;
  engine::SetShown(doubleCashObj, true);
  Invoke("EnableComplete", kCompleteDelay);
  AdManager::Instance()->ShowBanner(BannerPlacement::RECTANGLE);
}

void RewardPage::EnableComplete() {
  engine::SetShown(completePage, true);
  GetObject().SetActive(false);
}

void RewardPage::OnCloned(const engine::CloneMap& map) {
  map.Remap(Bg);
  map.Remap(rewardCashTxt);
  map.Remap(doubleCashObj);
  map.Remap(completePage);
  map.Remap(collectBtn);
  map.Remap(watchVideoBtn);
}
