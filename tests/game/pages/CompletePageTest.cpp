// The level complete page: the next level opened, the pacing of the level-result interstitial
// and the rate-us offer by the remote values, and its three ways on.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/core/Constants.h"
#include "game/pages/CompletePage.h"
#include "tests/game/pages/PagesWorld.h"

namespace {

using Velmora::Constants;
using Velmora::GlobalUIController;
using Velmora::Ads::InterstialPlacement;

// Shared base for the plain and the parameterised tests of this page. SetUp leaves the level-pages
// scene loaded with no page opened by the test yet, so a test can set remote values, stored values
// and session data before ShowPage makes the page read them.
class CompletePageTest : public testing_support::PagesWorld {
 protected:
  void SetUp() override {
    PagesWorld::SetUp();
    StartPages();
  }
  // Rated before: the rate-us panel stays away and leaves the page's buttons free.
  void RatedBefore() { world->Store().SetInt(Constants::RATED, 1); }
  // Looked up afresh on each call, because a scene load replaces the page object and a kept
  // reference would dangle.
  engine::Object& Page() { return *world->Find("CompletePage"); }
  bool Interactable(const char* name) { return world->Find(name)->GetComponent<engine::Button>()->interactable; }
};

// Four completions in a row under the given remote values and stored rating: per completion,
// whether the level-result interstitial was asked for, whether the rate-us panel opened and
// whether the rectangle banner was left up ('1' yes, '0' no).
struct PacingCase {
  // Becomes part of the generated test name, so it has to be unique in the table and made of
  // letters, digits or underscores.
  const char* name;
  // Remote values are kept as text, which lets a case hand over something that is not a number.
  const char* adFrequency;
  const char* ratingFrequency;
  const char* disableRating;
  int rated;
  const char* asked;
  const char* rate;
  const char* banner;
};
// Shown by GoogleTest (and CTest) as the case's name rather than its bytes.
void PrintTo(const PacingCase& c, std::ostream* os) { *os << c.name; }

class CompletePacingTest : public CompletePageTest, public testing::WithParamInterface<PacingCase> {};

// Shows the page four times in one scene, so the page's counter runs on from 1 to 4 while the
// panel and the banner are judged anew each time. Each of the three strings gains one character
// per completion and is compared as a whole at the end.
TEST_P(CompletePacingTest, InterstitialAndRateOfferFollowTheFrequencies) {
  const PacingCase& c = GetParam();
  SetRemote({{Constants::LEVEL_COMPLETE_AD_FREQUENCY, c.adFrequency},
             {Constants::RATING_FREQUENCY, c.ratingFrequency},
             {Constants::DISABLE_RATING, c.disableRating}});
  world->Store().SetInt(Constants::RATED, c.rated);
  std::string asked, rate, banner;
  for (int completion = 1; completion <= 4; ++completion) {
    // The recording runs through the whole test, so a request shows as growth over this value
    // rather than as a fixed total.
    const int before = recording->Count(InterstialPlacement::LEVEL_RESULT);
    ShowPage("CompletePage");
    // 0.95 s and then 0.1 s bracket the one-second mark: nothing may be asked for at 0.95 s, and
    // the decision has been made by 1.05 s.
    world->RunFor(0.95);
    EXPECT_EQ(recording->Count(InterstialPlacement::LEVEL_RESULT), before) << "the decision waits a second";
    world->RunFor(0.1);
    asked += recording->Count(InterstialPlacement::LEVEL_RESULT) > before ? '1' : '0';
    // Closed before the panel and the banner are read, so that both are judged without a
    // full-screen ad on screen.
    CloseAnyAd();
    rate += engine::IsShown(Ui().rateusScreen) ? '1' : '0';
    banner += BannerVisible(BannerPlacement::RECTANGLE) ? '1' : '0';
    // Page and panel are both put away by hand. The page must be inactive for the next ShowPage to
    // count as a new showing, and a panel left open would be read as opened by the next completion
    // too.
    Page().SetActive(false);
    engine::SetShown(Ui().rateusScreen, false);
    world->RunFrames(2);
  }
  // The counter moves with every completion whatever the frequency says, including zero, negative
  // and unreadable ones.
  EXPECT_EQ(Data().levelCompleteFreq, 4);
  EXPECT_EQ(asked, c.asked);
  EXPECT_EQ(rate, c.rate);
  EXPECT_EQ(banner, c.banner);
}

// A frequency of n acts when the count is a multiple of n: "3" gives 0010 over four completions,
// and "-2" gives 0101 as 2 would. The banner is the reverse of the rate column, since the opened
// panel hides it, except in AlreadyRated, where neither appears.
INSTANTIATE_TEST_SUITE_P(
    Remote, CompletePacingTest,
    testing::Values(PacingCase{"Defaults", "1", "1", "false", 0, "1111", "1111", "0000"},
                    PacingCase{"EveryThird", "3", "1", "false", 0, "0010", "1111", "0000"},
                    PacingCase{"ZeroNever", "0", "1", "false", 0, "0000", "1111", "0000"},
                    PacingCase{"NegativeByMagnitude", "-2", "1", "false", 0, "0101", "1111", "0000"},
                    PacingCase{"NotANumberReadsOne", "often", "1", "false", 0, "1111", "1111", "0000"},
                    PacingCase{"RatingEverySecond", "0", "2", "false", 0, "0000", "0101", "1010"},
                    PacingCase{"RatingZeroNever", "0", "0", "false", 0, "0000", "0000", "1111"},
                    PacingCase{"AlreadyRated", "1", "1", "false", 1, "1111", "0000", "0000"},
                    PacingCase{"RatingSwitchedOff", "1", "1", "true", 0, "1111", "0000", "1111"},
                    PacingCase{"RatingSwitchOtherCase", "1", "1", "True", 0, "1111", "1111", "0000"}),
    [](const testing::TestParamInfo<PacingCase>& test) { return std::string(test.param.name); });

// Finishing level index 2 with three levels unlocked raises the stored number to 4. The time text
// is the fixed one from FakeSession, so it tells that the page asks the session and not a clock of
// its own.
TEST_F(CompletePageTest, ShowingOpensTheNextLevelAndShowsCashAndTime) {
  world->Store().SetInt(Constants::LEVELS_UNLOCKED, 3);
  Data().SelectedLevel = 2;
  Data().cashCollected = 600;
  ShowPage("CompletePage");
  world->RunFrames(2);
  EXPECT_EQ(world->Store().GetInt(Constants::LEVELS_UNLOCKED, 1), 4);
  EXPECT_EQ(Page().FindDescendant("Cash")->GetComponent<engine::Text>()->text, "600");
  EXPECT_EQ(Page().FindDescendant("timeSpent")->GetComponent<engine::Text>()->text, "02:37");
  // Compares the whole list, so a second COMPLETED or any other status would fail as well.
  EXPECT_EQ(Session().statuses, std::vector<LevelStatus>{LevelStatus::COMPLETED});
  EXPECT_TRUE(Shown("next"));
  const auto lines = AnalyticsLines();
  // Stops the test here on an empty list, because back() below needs an element.
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back()["name"], "level_complete");
  EXPECT_EQ(lines.back()["params"]["level"], "Level_2");
}

// Index 14 is the last of the fifteen rewards in FakeSession. There is no level after it for the
// button to open, yet the stored number still goes from 15 to 16.
TEST_F(CompletePageTest, TheLastLevelHidesNextAndStoresSixteen) {
  world->Store().SetInt(Constants::LEVELS_UNLOCKED, 15);
  Data().SelectedLevel = 14;
  ShowPage("CompletePage");
  world->RunFrames(2);
  EXPECT_FALSE(Shown("next"));
  EXPECT_EQ(world->Store().GetInt(Constants::LEVELS_UNLOCKED, 1), 16);
}

// Follows one showing at three moments: after a single frame, at about 0.4 s with retry growing
// while next and the third star still wait, and at about 1.1 s when the buttons can be pressed
// although the pop-in is still running.
TEST_F(CompletePageTest, ButtonsWaitASecondAndPopInInOrder) {
  ShowPage("CompletePage");
  world->RunFrames(1);
  for (const char* name : {"retry", "home", "next"}) {
    EXPECT_FALSE(Interactable(name)) << name;
    EXPECT_EQ(world->Find(name)->transform.localScale, glm::vec3(0)) << name;
  }
  // Only the width is compared here, while the buttons and stars are checked to be zero on all
  // three axes.
  EXPECT_EQ(world->Find("BG")->transform.localScale.x, 0.0f);
  world->RunFor(0.4);
  EXPECT_GT(world->Find("retry")->transform.localScale.x, 0.0f);
  EXPECT_EQ(world->Find("next")->transform.localScale, glm::vec3(0));
  EXPECT_EQ(world->Find("Star3")->transform.localScale, glm::vec3(0));
  world->RunFor(0.7);
  for (const char* name : {"retry", "home", "next"}) EXPECT_TRUE(Interactable(name)) << name;
  world->RunFor(1.6);  // 2.7 s: everything has its full size
  for (const char* name : {"BG", "retry", "home", "next", "Star1", "Star2", "Star3"}) {
    EXPECT_EQ(world->Find(name)->transform.localScale, glm::vec3(1)) << name;
  }
}

// Where Next leads: straight into the next level only when "directNxtLevel" is exactly "true".
struct NextCase {
  const char* name;
  const char* direct;
  // True when the same scene loads again with the following level, false when the way leads
  // through the menu.
  bool reloads;
};
// Shown by GoogleTest (and CTest) as the case's name rather than its bytes.
void PrintTo(const NextCase& c, std::ostream* os) { *os << c.name; }

class CompleteNextTest : public CompletePageTest, public testing::WithParamInterface<NextCase> {};

TEST_P(CompleteNextTest, NextGoesOnAsTheSwitchSays) {
  const NextCase& c = GetParam();
  // Frequency zero keeps the level-result interstitial away, so that no ad is up when the button
  // is tapped.
  SetRemote({{Constants::DIRECTNEXTLEVEL, c.direct}, {Constants::LEVEL_COMPLETE_AD_FREQUENCY, "0"}});
  Data().SelectedLevel = 3;
  RatedBefore();
  ShowPage("CompletePage");
  world->RunFor(1.1);
  ASSERT_TRUE(Tap("next"));
  EXPECT_TRUE(engine::IsShown(Ui().loadingScreen));
  EXPECT_FALSE(BannerVisible(BannerPlacement::RECTANGLE));
  // The direct way asks for no interstitial; the way through the menu asks for one.
  EXPECT_EQ(recording->Count(InterstialPlacement::OTHER), c.reloads ? 0 : 1);
  CloseAnyAd();
  world->RunFrames(4);
  EXPECT_EQ(world->ActiveSceneName(), c.reloads ? kScene : Constants::HOME);
  // The selection moves from 3 to 4 only on the direct way. Through the menu it stays at 3, and
  // isLevelSelection is set instead, which the plain home button leaves false.
  EXPECT_EQ(Data().SelectedLevel, c.reloads ? 4 : 3);
  EXPECT_EQ(Data().isLevelSelection, !c.reloads);
}

INSTANTIATE_TEST_SUITE_P(Switch, CompleteNextTest,
                         testing::Values(NextCase{"Direct", "true", true}, NextCase{"OtherCase", "TRUE", false},
                                         NextCase{"Off", "false", false}),
                         [](const testing::TestParamInfo<NextCase>& test) { return std::string(test.param.name); });

TEST_F(CompletePageTest, RetryReloadsTheLevelAndReportsIt) {
  Data().SelectedLevel = 5;
  RatedBefore();
  ShowPage("CompletePage");
  world->RunFor(1.1);
  // Clears whatever ad came up at the one-second mark, so that the taps reach the page.
  CloseAnyAd();
  ASSERT_TRUE(Tap("retry"));
  // The result is ignored on purpose: what counts is that the scene loaded below is the level and
  // not the menu.
  Tap("home");
  world->RunFrames(4);
  EXPECT_EQ(world->ActiveSceneName(), kScene) << "the home tap within 0.25 s did nothing";
  EXPECT_EQ(Data().SelectedLevel, 5);
  EXPECT_EQ(Analytics("level_retry"), 1);
  EXPECT_EQ(recording->Count(InterstialPlacement::OTHER), 0);
}

// Not rated before, so the rate-us panel opens over the page and must be closed before home can be
// tapped. The banner is followed through both changes.
TEST_F(CompletePageTest, HomeAsksForAnInterstitialAndLoadsTheMenu) {
  ShowPage("CompletePage");
  world->RunFor(1.1);
  CloseAnyAd();
  ASSERT_TRUE(engine::IsShown(Ui().rateusScreen));
  EXPECT_FALSE(BannerVisible(BannerPlacement::RECTANGLE)) << "the panel opened: the page hides its banner";
  world->RunFor(1.1);
  ASSERT_TRUE(Tap("CloseBtn"));
  EXPECT_TRUE(BannerVisible(BannerPlacement::RECTANGLE)) << "the panel closed: the page shows its banner";
  // Longer than the 0.25 s during which a second tap is ignored, so the home tap is not swallowed
  // by the one on CloseBtn.
  world->RunFor(0.3);
  ASSERT_TRUE(Tap("home"));
  EXPECT_EQ(recording->Count(InterstialPlacement::OTHER), 1);
  CloseAnyAd();
  world->RunFrames(4);
  EXPECT_EQ(world->ActiveSceneName(), Constants::HOME);
  EXPECT_FALSE(Data().isLevelSelection);
}

}  // namespace
