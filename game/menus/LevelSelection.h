#pragma once
// The level selection page of the "Menu" scene: the career levels as buttons, three to a set,
// one set on view at a time with left and right arrows. Levels below the stored unlocked count
// are open and the highest open one is highlighted. Picking an open level records it, counts
// the pick for the level-selection interstitial and loads "CarSelection".
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Widgets.h"
#include "game/core/Singleton.h"
#include "game/menus/Level.h"

class LevelSelection : public Velmora::Singleton<LevelSelection> {
 public:
  LevelSelection() = default;
  LevelSelection(const LevelSelection&) = default;

  // Set k holds the buttons of levels 3k+1 to 3k+3 (the last set may hold fewer).
  std::vector<engine::Ref<engine::Object>> levelSets;
  // Entry i is level i+1.
  std::vector<engine::Ref<Level>> levels;
  int totalLevels = 0;  // from the session data when the page opens
  int unlockedLevels = 1;
  int whichSet = 0;
  engine::Ref<engine::Button> backBtn;
  engine::Ref<engine::Object> leftBtn;
  engine::Ref<engine::Object> rightBtn;
  engine::Ref<engine::Object> loadingPage;
  // The main menu page the back button returns to.
  engine::Ref<engine::Object> menuPage;
  // The page's focus scope: keys start on the highest open level.
  engine::Ref<engine::FocusScope> focusScope;
  // One mark per set under the buttons; the one of the set on view is lit.
  std::vector<engine::Ref<engine::Image>> setMarks;
  glm::vec4 markOn{1.0f};
  glm::vec4 markOff{1.0f, 1.0f, 1.0f, 0.3f};

  void PrepareLevels();
  void GetLevelButton(bool isLocked = false, int no = 0, bool canAnimate = false);
  void Activate();
  void OpenLevelSet();
  void SetArrows();
  void OnClickNext();
  void OnClickPrevious();
  void OnClickBack();
  void OnClickLevel();
  // Counts the pick and requests the interstitial when the remote frequency says so.
  void ShowAd();

  static constexpr int kPerSet = 3;
  // The set shown for a stored unlocked count out of `total` levels; `current` when the count
  // is past the last level.
  static int SetFor(int unlocked, int total, int current);

 protected:
  void OnEnable() override;
  void OnCloned(const engine::CloneMap& map) override;
  const engine::MethodTable& Methods() const override;
};
