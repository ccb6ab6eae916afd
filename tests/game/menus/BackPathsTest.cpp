#include <gtest/gtest.h>

#include "game/core/StaticDataHandler.h"
#include "game/menus/Carselection.h"
#include "game/menus/MenuOverlays.h"
#include "MenuWorld.h"

using Velmora::Constants;

// Every screen of the menus has a way back: its back button (a tap) and Escape or the pad's B
// (the focus's cancel). Both are tried on each screen.
class BackPathsTest : public MenuWorld {
 protected:
  enum class Way { Button, Escape };
  static const char* Name(Way way) { return way == Way::Button ? "back button" : "Escape"; }

  // The menu scene, once the main menu's buttons have popped in.
  void OpenMenu() {
    Load(Constants::HOME);
    world->RunFor(2.6);
  }
  void Back(Way way, const char* button) {
    Settle();
    if (way == Way::Button) {
      ASSERT_TRUE(Tap(button)) << button;
    } else {
      ASSERT_TRUE(input->Focus().Cancel());
      world->RunFrames(1);
    }
  }
};

TEST_F(BackPathsTest, SettingsAndLevelSelectionReturnToTheMainMenu) {
  struct Case {
    const char* opener;  // main menu button
    const char* page;
    const char* back;
  };
  for (const Case& c : {Case{"SettingsBtn", "Settings", "backbtn"}, Case{"Play", "LevelSelection", "backBtn"}}) {
    for (Way way : {Way::Button, Way::Escape}) {
      SCOPED_TRACE(std::string(c.page) + " by " + Name(way));
      OpenMenu();
      ASSERT_TRUE(Tap(c.opener));
      EXPECT_TRUE(Shown(c.page));
      EXPECT_FALSE(Shown("Menu"));
      world->RunFor(1.1);  // level selection frees its back button after a second
      const bool settings = std::string(c.page) == "Settings";
      EXPECT_EQ(MenuOverlays::CashShown(), settings) << "the cash display is up on the settings page only";
      Back(way, c.back);
      EXPECT_TRUE(Shown("Menu"));
      EXPECT_FALSE(Shown(c.page));
      EXPECT_FALSE(MenuOverlays::CashShown());
    }
  }
}

TEST_F(BackPathsTest, LevelSelectionKeepsItsBackForItsFirstSecond) {
  OpenMenu();
  ASSERT_TRUE(Tap("Play"));
  EXPECT_TRUE(MenuOverlays::LoadingShown());
  Settle();
  input->Focus().Cancel();
  world->RunFrames(1);
  EXPECT_TRUE(Shown("LevelSelection"));
  world->RunFor(1.0);
  EXPECT_FALSE(MenuOverlays::LoadingShown()) << "the loading cover goes after a second";
}

TEST_F(BackPathsTest, TheMainMenusBackIsTheExitDialogWhoseNoLeavesTheMenuAsItWas) {
  for (Way way : {Way::Button, Way::Escape}) {
    SCOPED_TRACE(Name(way));
    OpenMenu();
    if (way == Way::Button) {
      ASSERT_TRUE(Tap("ExitBtn"));
    } else {
      ASSERT_TRUE(input->Focus().Cancel());
    }
    EXPECT_TRUE(MenuOverlays::ExitDialogShown());
    EXPECT_TRUE(Shown("Menu"));
    Back(way, "NoBtn");
    EXPECT_FALSE(MenuOverlays::ExitDialogShown());
    EXPECT_TRUE(Shown("Menu"));
    EXPECT_FALSE(world->QuitRequested());
  }
}

TEST_F(BackPathsTest, CarSelectionGoesBackToTheMenuSceneAndTheObjectiveBackToTheGarage) {
  for (Way way : {Way::Button, Way::Escape}) {
    SCOPED_TRACE(Name(way));
    Load(Constants::CarSelection);
    world->RunFor(1.8);
    Back(way, "BackBtn");
    WaitForScene(Constants::HOME);
    EXPECT_TRUE(Shown("Menu"));
  }
  Velmora::StaticDataHandler::Instance()->SelectedLevel = 0;
  Load(Constants::CarSelection);
  world->RunFor(1.8);
  ASSERT_TRUE(Tap("playBtn"));
  EXPECT_TRUE(Shown("ObjectivePage"));
  Back(Way::Escape, nullptr);
  EXPECT_FALSE(Shown("ObjectivePage"));
  EXPECT_EQ(Active(), Constants::CarSelection);
}

// After a completed level left with Next, every arrival in the menu opens level selection,
// whose back leads to the main menu.
TEST_F(BackPathsTest, TheMenuOpensOnLevelSelectionOnceTheRunAsksForIt) {
  Velmora::StaticDataHandler::Instance()->isLevelSelection = true;
  for (int arrival = 0; arrival < 2; ++arrival) {
    Load(Constants::HOME);
    EXPECT_TRUE(Shown("LevelSelection"));
    EXPECT_FALSE(Shown("Menu"));
  }
  world->RunFor(1.1);
  Back(Way::Escape, nullptr);
  EXPECT_TRUE(Shown("Menu"));
}

// The two pages nothing opens yet go back to the main menu too, with their button or Escape.
TEST_F(BackPathsTest, TheSimpleSettingsAndModePagesReturnToTheMainMenu) {
  struct Case {
    const char* page;
    const char* back;
  };
  for (const Case& c : {Case{"SimpleSettings", "backbtn"}, Case{"ThemeSelection", "Back"}}) {
    for (Way way : {Way::Button, Way::Escape}) {
      SCOPED_TRACE(std::string(c.page) + " by " + Name(way));
      OpenMenu();
      engine::Object* page = nullptr;
      world->ForEachObject([&](engine::Object& object) {
        if (object.name == c.page) page = &object;
      });
      ASSERT_NE(page, nullptr);
      world->Find("Menu")->SetActive(false);
      page->SetActive(true);
      world->RunFor(2.0);  // past its pop-in
      Back(way, c.back);
      EXPECT_TRUE(Shown("Menu"));
      EXPECT_FALSE(page->ActiveSelf());
    }
  }
}
