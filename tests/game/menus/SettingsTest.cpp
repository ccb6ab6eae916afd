/*
 * Drives the settings page inside the running menu scene and checks it against the stored switches
 * and the localization tables. Open() reaches the page through the main menu's own handler, and
 * the tests then call the page's methods directly or set its dropdown. What must outlast a run is
 * checked with Restart(), which builds a new world on the same folder, so the page has to be
 * opened again afterwards.
 */
#include <gtest/gtest.h>

#include "engine/services/localization/Localization.h"
#include "game/core/AudioManager.h"
#include "game/menus/MenuScript.h"
#include "game/menus/Settings.h"
#include "game/menus/UI.h"
#include "game/ui/Caption.h"
#include "MenuWorld.h"

using Velmora::Constants;

class SettingsTest : public MenuWorld {
 protected:
  Settings& Open() {
    Load(Constants::HOME);
    Settle();
    UI::Instance()->Menu->GetComponent<MenuScript>()->Settings();
    world->RunFrames(1);
    return *UI::Instance()->Settings->GetComponent<Settings>();
  }
  // Every text on screen made from a term, against the term's translation in `language`.
  void ExpectEveryTextIn(const std::string& language) {
    // Counts the texts compared, since a loop over no markers would otherwise pass without
    // checking anything.
    int checked = 0;
    for (kit::TermText* marker : world->FindObjectsOfType<kit::TermText>()) {
      const engine::Text* text = marker->GetObject().GetComponent<engine::Text>();
      ASSERT_NE(text, nullptr);
      EXPECT_EQ(text->text, engine::Localization::Main().GetTranslationIn(marker->term, language)) << marker->term;
      ++checked;
    }
    EXPECT_GT(checked, 0) << "no text of a term on screen";
  }
};

// A stored 1 goes with the Off object and a stored 0 with the On one. Sound starts with On
// showing, so the first toggle stores 1 and shows Off, and the second stores 0 and shows On again.
TEST_F(SettingsTest, SwitchesShowTheirStateAndTogglingStoresTheInverse) {
  world->Store().SetInt(Constants::IS_MUSIC_ENABLED, 1);
  Restart();  // the audio manager reads the switches when it starts
  Settings& page = Open();
  EXPECT_TRUE(page.musicOff->ActiveSelf());
  EXPECT_FALSE(page.musicOn->ActiveSelf());
  EXPECT_TRUE(page.soundOn->ActiveSelf());
  EXPECT_FALSE(page.soundOff->ActiveSelf());
  for (int stored : {1, 0}) {
    Settle();
    page.ToggleSoundStatus();
    // The fallback of -1 tells a missing key from a stored 0.
    EXPECT_EQ(world->Store().GetInt(Constants::IS_SOUND_ENABLED, -1), stored);
    EXPECT_EQ(page.soundOff->ActiveSelf(), stored == 1);
    EXPECT_EQ(page.soundOn->ActiveSelf(), stored == 0);
  }
}

TEST_F(SettingsTest, TheDropdownListsEachLanguageOnceUnderItsOwnNameWithTheCurrentOneSelected) {
  const std::vector<std::string> names{"English",   "Deutsch",  "Français", "Español",
                                       "Português", "Italiano", "Türkçe",   "Русский"};
  Settings& page = Open();
  // The page is shown twice because a list filled again on each opening must not end up with every
  // name doubled.
  for (int showing = 0; showing < 2; ++showing) {
    EXPECT_EQ(page.languageDropdown->options, names);
    EXPECT_EQ(page.languageDropdown->value, 0);
    Settle();
    page.OnClickBack();
    UI::Instance()->Menu->GetComponent<MenuScript>()->Settings();
    world->RunFrames(1);
  }
}

// A language picked in the dropdown changes every text on screen at once, and is the
// language of the next run.
TEST_F(SettingsTest, TheChosenLanguageChangesEveryTextAndSurvivesARestart) {
  Settings& page = Open();
  ExpectEveryTextIn("English");
  // Index 1 is Deutsch in the dropdown's order, which the localization knows as "German".
  page.languageDropdown->SetValue(1);
  world->RunFrames(1);
  EXPECT_EQ(engine::Localization::Main().CurrentLanguage(), "German");
  ExpectEveryTextIn("German");
  // The old world is destroyed here and `page` with it, so only `again` may be used below.
  Restart();
  EXPECT_EQ(engine::Localization::Main().CurrentLanguage(), "German");
  Settings& again = Open();
  EXPECT_EQ(again.languageDropdown->value, 1);
  ExpectEveryTextIn("German");
}
