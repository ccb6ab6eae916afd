#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/core/LevelRecords.h"
#include "engine/core/Log.h"
#include "game/core/StaticDataHandler.h"
#include "game/menus/LevelSelection.h"
#include "game/menus/MenuOverlays.h"
#include "game/menus/MenuScript.h"
#include "game/menus/UI.h"
#include "MenuWorld.h"

using Velmora::Constants;
using Velmora::StaticDataHandler;

class LevelSelectionTest : public MenuWorld {
 protected:
  // The menu scene with level selection opened from the main menu's play button.
  LevelSelection& Open() {
    Load(Constants::HOME);
    UI::Instance()->Menu->GetComponent<MenuScript>()->PlayBtn();
    world->RunFrames(1);
    return *LevelSelection::Instance();
  }
  static bool ActiveSelf(const engine::Ref<engine::Object>& object) { return object && object->ActiveSelf(); }
};

// What the page shows for the stored count of open levels, once its second has passed.
TEST_F(LevelSelectionTest, LocksHighlightSetAndArrowsFollowTheStoredProgress) {
  struct Case {
    std::optional<int> stored;
    int open;       // levels 1..open are open
    int highlight;  // 0-based index of the highlighted level, -1 for none
    int set;
    bool left, right;
  };
  const Case cases[] = {
      {std::nullopt, 1, 0, 0, false, true},
      {1, 1, 0, 0, false, true},
      {3, 3, 2, 0, false, true},
      {4, 4, 3, 1, true, true},
      {9, 9, 8, 2, true, true},
      {13, 13, 12, 4, true, false},
      {15, 15, 14, 4, true, false},
      {16, 15, -1, 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? "LevelsUnlocked = " + std::to_string(*c.stored) : "nothing stored");
    if (c.stored) {
      world->Store().SetInt(Constants::LEVELS_UNLOCKED, *c.stored);
    } else {
      world->Store().DeleteKey(Constants::LEVELS_UNLOCKED);
    }
    LevelSelection& page = Open();
    ASSERT_EQ(page.levels.size(), 15u);
    EXPECT_FALSE(page.backBtn->interactable) << "back is held for the first second";
    world->RunFor(1.1);
    EXPECT_TRUE(page.backBtn->interactable);
    for (int i = 0; i < 15; ++i) {
      const Level& level = *page.levels[static_cast<std::size_t>(i)];
      const bool locked = i >= c.open;
      EXPECT_EQ(level.isLocked, locked) << "level " << i + 1;
      EXPECT_EQ(ActiveSelf(level.lockImage), locked) << "level " << i + 1;
      EXPECT_EQ(ActiveSelf(level.highlight), i == c.highlight) << "level " << i + 1;
      EXPECT_EQ(level.thisLevel, i);
    }
    for (int k = 0; k < 5; ++k)
      EXPECT_EQ(ActiveSelf(page.levelSets[static_cast<std::size_t>(k)]), k == c.set) << "set " << k;
    if (c.highlight >= 0) {
      EXPECT_EQ(page.focusScope->firstSelected.Get(),
                page.levels[static_cast<std::size_t>(c.highlight)]->GetObject().FindDescendant("Button"))
          << "keys start on the level to play next";
    }
    EXPECT_EQ(ActiveSelf(page.leftBtn), c.left);
    EXPECT_EQ(ActiveSelf(page.rightBtn), c.right);
  }
}

TEST_F(LevelSelectionTest, CaptionsCarryTheTranslatedWordAndTwoDigits) {
  LevelSelection& page = Open();
  EXPECT_EQ(page.levels[6]->levelNo->text, "LEVEL 07");
  EXPECT_EQ(page.levels[11]->levelNo->text, "LEVEL 12");
}

TEST_F(LevelSelectionTest, ArrowsWalkTheSetsAndStopAtBothEnds) {
  LevelSelection& page = Open();
  world->RunFor(1.1);
  for (int expected : {1, 2, 3, 4, 4}) {
    page.OnClickNext();
    Settle();
    EXPECT_EQ(page.whichSet, expected);
  }
  EXPECT_FALSE(page.rightBtn->ActiveSelf());
  EXPECT_TRUE(page.levelSets[4]->ActiveSelf());
  for (int k = 0; k < 5; ++k)
    EXPECT_EQ(page.setMarks[static_cast<std::size_t>(k)]->color, k == 4 ? page.markOn : page.markOff);
  for (int expected : {3, 2, 1, 0, 0}) {
    page.OnClickPrevious();
    Settle();
    EXPECT_EQ(page.whichSet, expected);
  }
  EXPECT_FALSE(page.leftBtn->ActiveSelf());
}

// A tap on a locked level clicks and changes nothing; one on an open level records it and
// goes on to car selection.
TEST_F(LevelSelectionTest, ALockedPickDoesNothingAnOpenOneLoadsCarSelection) {
  world->Store().SetInt(Constants::LEVELS_UNLOCKED, 2);
  LevelSelection& page = Open();
  world->RunFor(1.1);
  StaticDataHandler& data = *StaticDataHandler::Instance();
  data.SelectedLevel = 9;
  const int clicks = Clicks();
  ASSERT_TRUE(Tap("Level3"));
  EXPECT_EQ(Clicks(), clicks + 1) << "the gate still clicks";
  world->RunFor(0.5);
  EXPECT_EQ(data.SelectedLevel, 9);
  EXPECT_EQ(data.levelSelectionAdFreq, 0);
  EXPECT_FALSE(page.loadingPage->ActiveSelf());
  EXPECT_EQ(Active(), Constants::HOME);

  ASSERT_TRUE(Tap("Level2"));
  EXPECT_EQ(data.SelectedLevel, 1);
  EXPECT_EQ(data.levelSelectionAdFreq, 1);
  WaitForScene(Constants::CarSelection);
}

// The level-selection interstitial is asked for when the pick count passes the remote
// frequency; every request is answered by the closed event.
TEST_F(LevelSelectionTest, InterstitialPacingFollowsTheRemoteFrequency) {
  struct Case {
    const char* frequency;
    std::vector<bool> shown;  // for picks 1, 2, ...
  };
  const Case cases[] = {
      {"2", {false, true, false, true, false, true}},
      {"1", {true, true, true, true}},
      {"-1", {true, true, true}},
      {"0", {false, false, false, false}},
      {"-3", {false, false, true, false, false, true}},
      {"", {false, false, false}},
      {"two", {false, false}},
      // Read as every remote integer is.
      {" 2 ", {false, true, false, true}},
      {"+2", {false, true, false, true}},
  };
  int requests = 0;
  Velmora::Ads::AdManager::OnInterstitialClosedEvent.Add(this, [&requests] { ++requests; });
  LevelSelection& page = Open();
  StaticDataHandler& data = *StaticDataHandler::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("levelselectionadfrequency = \"") + c.frequency + "\"");
    SetRemote(Constants::LEVEL_SELECTION_AD_FREQUENCY, c.frequency);
    data.levelSelectionAdFreq = 0;
    for (std::size_t pick = 0; pick < c.shown.size(); ++pick) {
      const int before = requests;
      page.ShowAd();
      EXPECT_EQ(requests - before, c.shown[pick] ? 1 : 0) << "pick " << pick + 1;
      EXPECT_EQ(data.levelSelectionAdFreq, static_cast<int>(pick) + 1) << "every pick counts";
    }
  }
  Velmora::Ads::AdManager::OnInterstitialClosedEvent.Remove(this);
}

// A level with a completed ride shows its best time and the fuel left then on its tile.
TEST_F(LevelSelectionTest, TilesShowTheLevelsBestTimesAndFuel) {
  world->Store().SetInt(Constants::LEVELS_UNLOCKED, 3);
  game::LevelRecords records(world->Store());
  records.Submit(0, 54.567, 13.08);
  records.Submit(1, 118.4, 2.0);
  records.Submit(1, 78.35, 22.3);  // the quicker one stands
  LevelSelection& page = Open();
  world->RunFor(1.1);
  EXPECT_EQ(page.levels[0]->record->text, "BEST 0:54.57\nFUEL 13.1");
  EXPECT_EQ(page.levels[1]->record->text, "BEST 1:18.35\nFUEL 22.3");
  EXPECT_EQ(page.levels[2]->record->text, "") << "no completed ride yet";
}

// A remote frequency that is not a number is reported once, not at every pick.
TEST_F(LevelSelectionTest, AFrequencyThatIsNoNumberIsReportedOnce) {
  LevelSelection& page = Open();
  SetRemote(Constants::LEVEL_SELECTION_AD_FREQUENCY, "two");
  engine::log::TakeCaptured();
  for (int pick = 0; pick < 15; ++pick) page.ShowAd();
  const std::string logged = engine::log::TakeCaptured();
  int lines = 0;
  for (auto at = logged.find("'two'"); at != std::string::npos; at = logged.find("'two'", at + 1)) ++lines;
  EXPECT_EQ(lines, 1) << logged;
}
