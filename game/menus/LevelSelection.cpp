/*
 * Runs the page that offers the levels set by set. Opening it copies the counts from the session
 * data and fills the buttons; Activate follows after a delay, chooses the set, frees the back
 * button and takes the loading overlay away. whichSet is the state the arrows change, and
 * OpenLevelSet and SetArrows both draw from it, so they are called as a pair. A tap on an open
 * level comes back through OnClickLevel, which leads on to the car scene.
 */
#include "game/menus/LevelSelection.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/ads/AdManager.h"
#include "game/core/Constants.h"
#include "game/core/Frequency.h"
#include "game/core/InputManager.h"
#include "game/core/StaticDataHandler.h"
#include "game/menus/MenuOverlays.h"
#include "game/remote/FirebaseManager.h"

using Velmora::Ads::AdManager;
using Velmora::Ads::BannerPlacement;
using Velmora::Ads::InterstialPlacement;

void LevelSelection::OnEnable() {
  AdManager::Instance()->ShowBanner(BannerPlacement::TOP);
  Velmora::StaticDataHandler& data = *Velmora::StaticDataHandler::Instance();
  unlockedLevels = data.GetUnlockedLevels();
  totalLevels = data.totalLevels;
  // Stays off until Activate has settled the page. MenuPilot also reads this flag to tell that the
  // page is still coming up.
  if (engine::Button* back = backBtn.Get()) back->interactable = false;
  PrepareLevels();
  Invoke("Activate", 1.0f);
}

void LevelSelection::PrepareLevels() {
  // With 4 unlocked, indices 0 to 3 are open and index 3 is highlighted. Once the count is past
  // the total, all are open and none is highlighted.
  for (int i = 0; i < totalLevels; ++i) GetLevelButton(i > unlockedLevels - 1, i, i == unlockedLevels - 1);
}

void LevelSelection::GetLevelButton(bool isLocked, int no, bool canAnimate) {
  if (no < 0 || no >= static_cast<int>(levels.size())) return;  // fewer buttons than levels: a scene fault
  if (Level* level = levels[static_cast<std::size_t>(no)].Get()) level->SetLevel(no + 1, isLocked, canAnimate);
}

int LevelSelection::SetFor(int unlocked, int total, int current) {
  if (unlocked > total) return current;
  // Integer division: 3 unlocked gives 2 / 3 = set 0, and 4 gives 3 / 3 = set 1. Raising the count
  // to at least 1 keeps a zero or negative one in set 0.
  return (std::max(unlocked, 1) - 1) / kPerSet;
}

void LevelSelection::Activate() {
  whichSet = SetFor(unlockedLevels, totalLevels, whichSet);
  OpenLevelSet();
  SetArrows();
  if (engine::Button* back = backBtn.Get()) back->interactable = true;
  // An index from 0. A finished career, whose count is past the total, ends up on the last level.
  const std::size_t highest = static_cast<std::size_t>(std::clamp(unlockedLevels, 1, totalLevels) - 1);
  if (engine::FocusScope* scope = focusScope.Get(); scope != nullptr && highest < levels.size() && levels[highest]) {
    engine::Button* button = levels[highest]->GetObject().GetComponentInChildren<engine::Button>();
    // Focus may only start on a button that is on view. After a finished career SetFor keeps the
    // current set, which need not be the one with the last level.
    if (button != nullptr && levels[highest]->GetObject().ActiveInHierarchy())
      scope->firstSelected = &button->GetObject();
  }
  MenuOverlays::ShowLoading(false);
}

void LevelSelection::OpenLevelSet() {
  for (std::size_t k = 0; k < levelSets.size(); ++k) {
    engine::SetShown(levelSets[k], static_cast<int>(k) == whichSet);
  }
  for (std::size_t k = 0; k < setMarks.size(); ++k) {
    if (engine::Image* mark = setMarks[k].Get()) mark->color = static_cast<int>(k) == whichSet ? markOn : markOff;
  }
}

void LevelSelection::SetArrows() {
  engine::Object* left = leftBtn.Get();
  engine::Object* right = rightBtn.Get();
  const int last = static_cast<int>(levelSets.size()) - 1;
  bool showLeft = true, showRight = true;
  if (whichSet == 0) {
    showLeft = false;
  } else if (whichSet >= last) {
    showRight = false;
  }
  if (left != nullptr) left->SetActive(showLeft);
  if (right != nullptr) right->SetActive(showRight);
}

void LevelSelection::OnClickNext() {
  if (!Velmora::InputManager::Instance()->canInput(0.25f, true)) return;
  // The index stops at the last set, so a further tap only redraws the same one.
  if (whichSet < static_cast<int>(levelSets.size()) - 1) ++whichSet;
  OpenLevelSet();
  SetArrows();
}

void LevelSelection::OnClickPrevious() {
  if (!Velmora::InputManager::Instance()->canInput(0.25f, true)) return;
  if (whichSet > 0) --whichSet;
  OpenLevelSet();
  SetArrows();
}

void LevelSelection::OnClickBack() {
  // No input gate here, and the banner stays as it is.
  engine::SetShown(menuPage, true);
  GetObject().SetActive(false);
}

void LevelSelection::OnClickLevel() {
  // MenuPilot takes the shown loading page as the sign that a level was picked and stops tapping.
  engine::SetShown(loadingPage, true);
  ShowAd();
  StartSequence(Velmora::StaticDataHandler::Instance()->LoadYourAsyncScene(Velmora::Constants::CarSelection));
}

void LevelSelection::ShowAd() {
  Velmora::StaticDataHandler& data = *Velmora::StaticDataHandler::Instance();
  // Raised before the remote value is read, so a pick counts even when no frequency is set.
  ++data.levelSelectionAdFreq;
  FirebaseManager& remote = *FirebaseManager::Instance();
  const std::string text = remote.GetFirebaseValue(Velmora::Constants::LEVEL_SELECTION_AD_FREQUENCY);
  engine::log::Info("LEVEL_SELECTION_AD_FREQUENCY", text);
  if (text.empty()) return;
  // Read as every remote integer is; one that does not parse reads as 0, which never passes
  // (the pick count is at least 1), so no interstitial follows and the pick goes on.
  const int frequency = remote.GetFirebaseIntValue(Velmora::Constants::LEVEL_SELECTION_AD_FREQUENCY, 0);
  const int remainder = Velmora::FrequencyRemainder(data.levelSelectionAdFreq, frequency);
  engine::log::Info("L", remainder);
  if (remainder == 0) AdManager::Instance()->ShowInterstitial(InterstialPlacement::LEVEL_SELECTION);
}

void LevelSelection::OnCloned(const engine::CloneMap& map) {
  // The copied references still mean the original page's objects; each is turned to its
  // counterpart in the clone.
  for (auto& set : levelSets) map.Remap(set);
  for (auto& level : levels) map.Remap(level);
  map.Remap(backBtn);
  map.Remap(leftBtn);
  map.Remap(rightBtn);
  map.Remap(loadingPage);
  map.Remap(menuPage);
  map.Remap(focusScope);
  for (auto& mark : setMarks) map.Remap(mark);
}

const engine::MethodTable& LevelSelection::Methods() const {
  // OnEnable invokes Activate by this name, so the two strings must agree, or the back button
  // would stay off.
  static const engine::MethodTable table =
      engine::MethodTable::Of<LevelSelection>({{"Activate", &LevelSelection::Activate}});
  return table;
}
