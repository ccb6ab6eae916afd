// The level failed page and the pause dialog: their interstitial pacing, banners, analytics
// and buttons.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/device/Application.h"
#include "engine/ui/UiFocus.h"
#include "game/core/Constants.h"
#include "game/overlays/StoreLinks.h"
#include "tests/game/pages/PagesWorld.h"

namespace {

using Velmora::Constants;
using Velmora::GlobalUIController;
using Velmora::Ads::InterstialPlacement;

// Serves both pages, since they live in the same scene. SetUp opens neither of them; a test picks
// its page with ShowPage after setting remote values.
class FailedPauseTest : public testing_support::PagesWorld {
 protected:
  void SetUp() override {
    PagesWorld::SetUp();
    StartPages();
  }
  bool Interactable(const char* name) { return world->Find(name)->GetComponent<engine::Button>()->interactable; }
};

// Four failures in a row: whether each asked for the level-result interstitial.
struct FailCase {
  const char* name;
  // Text as the remote side delivers it, so that the empty value can be a case too.
  const char* frequency;
  const char* asked;
};
// Shown by GoogleTest (and CTest) as the case's name rather than its bytes.
void PrintTo(const FailCase& c, std::ostream* os) { *os << c.name; }

class FailedPacingTest : public FailedPauseTest, public testing::WithParamInterface<FailCase> {};

// Runs four failures in one scene and follows the banner through each: up with the page, up again
// after the interstitial, gone when the page is hidden.
TEST_P(FailedPacingTest, InterstitialFollowsTheFrequency) {
  const FailCase& c = GetParam();
  SetRemote({{Constants::LEVEL_FAIL_AD_FREQUENCY, c.frequency}});
  // An offset that would show if the two pages shared a counter: with frequency "2" the failures
  // would then count 2, 3, 4, 5 and give 1010 instead of the expected 0101.
  Data().levelCompleteFreq = 1;  // completions do not count here
  std::string asked;
  for (int failure = 1; failure <= 4; ++failure) {
    const int before = recording->Count(InterstialPlacement::LEVEL_RESULT);
    ShowPage("FailedPage");
    // Two frames are far short of the one-second decision, so the banner is seen here before any
    // interstitial could replace it.
    world->RunFrames(2);
    EXPECT_TRUE(BannerVisible(BannerPlacement::RECTANGLE)) << "the banner comes with the page";
    world->RunFor(1.05);
    asked += recording->Count(InterstialPlacement::LEVEL_RESULT) > before ? '1' : '0';
    CloseAnyAd();
    EXPECT_TRUE(BannerVisible(BannerPlacement::RECTANGLE)) << "and is back after the interstitial";
    // Hiding the page takes the banner down and also makes the next ShowPage a fresh showing.
    world->Find("FailedPage")->SetActive(false);
    EXPECT_FALSE(BannerVisible(BannerPlacement::RECTANGLE));
  }
  EXPECT_EQ(Data().levelFailAdFreq, 4);
  EXPECT_EQ(asked, c.asked);
  EXPECT_EQ(Analytics("level_failed"), 4);
}

// An empty value behaves like "1", and "-1" acts by its magnitude, so both ask at every failure.
// Zero asks at none, though the failures are still counted.
INSTANTIATE_TEST_SUITE_P(Remote, FailedPacingTest,
                         testing::Values(FailCase{"Defaults", "1", "1111"}, FailCase{"EverySecond", "2", "0101"},
                                         FailCase{"ZeroNever", "0", "0000"}, FailCase{"MinusOneEvery", "-1", "1111"},
                                         FailCase{"EmptyReadsOne", "", "1111"}),
                         [](const testing::TestParamInfo<FailCase>& test) { return std::string(test.param.name); });

TEST_F(FailedPauseTest, FailedButtonsWaitASecondThenRetryReloads) {
  Data().SelectedLevel = 6;
  ShowPage("FailedPage");
  world->RunFrames(2);
  // Searched inside the page because the complete page has a text with the same name.
  EXPECT_EQ(world->Find("FailedPage")->FindDescendant("timeSpent")->GetComponent<engine::Text>()->text, "02:37");
  world->RunFor(0.5);
  EXPECT_FALSE(Interactable("retry"));
  // Comes about 0.5 s after the page opened, while the button is still disabled. The result is not
  // checked, only that no loading screen follows.
  Tap("retry");
  world->RunFrames(3);
  EXPECT_FALSE(engine::IsShown(Ui().loadingScreen)) << "a tap within the first second does nothing";
  // Together with the waits above this passes one second, so the same tap now works.
  world->RunFor(0.6);
  CloseAnyAd();
  ASSERT_TRUE(Tap("retry"));
  EXPECT_TRUE(engine::IsShown(Ui().loadingScreen));
  world->RunFrames(4);
  EXPECT_EQ(world->ActiveSceneName(), kScene);
  EXPECT_EQ(Data().SelectedLevel, 6) << "the same level again";
  EXPECT_EQ(recording->Count(InterstialPlacement::OTHER), 0);
  // Unlike retry on the complete page, a retry after a failure sends no level_retry event.
  EXPECT_EQ(Analytics("level_retry"), 0);
}

TEST_F(FailedPauseTest, FailedHomeAsksForAnInterstitialAndLoadsTheMenu) {
  ShowPage("FailedPage");
  world->RunFor(1.1);
  CloseAnyAd();
  ASSERT_TRUE(Tap("home"));
  EXPECT_EQ(recording->Count(InterstialPlacement::OTHER), 1);
  EXPECT_TRUE(engine::IsShown(Ui().loadingScreen));
  CloseAnyAd();
  world->RunFrames(4);
  EXPECT_EQ(world->ActiveSceneName(), Constants::HOME);
}

TEST_F(FailedPauseTest, MoreOpensTheMakersPageAndThePageStays) {
  // Makes opening a link write a "would open" line to the log, which the test can read, instead of
  // starting a browser.
  engine::Application::SetHeadless(true);
  ShowPage("FailedPage");
  world->RunFor(1.1);
  CloseAnyAd();
  // Drops what was logged so far, so the search below sees only what the tap caused.
  engine::log::TakeCaptured();
  ASSERT_TRUE(Tap("more"));
  EXPECT_NE(engine::log::TakeCaptured().find(std::string("would open ") + Velmora::StoreLinks::kDeveloperPage),
            std::string::npos);
  EXPECT_TRUE(Shown("FailedPage"));
}

// Pausing has no frequency: three pauses give three interstitials. Because the recording adds up
// over the loop, the count has to equal the number of the current pause.
TEST_F(FailedPauseTest, EveryPauseAsksForTheInterstitialAndReportsIt) {
  Data().SelectedLevel = 1;
  for (int pause = 1; pause <= 3; ++pause) {
    ShowPage("PausePage");
    world->RunFrames(2);
    EXPECT_EQ(recording->Count(InterstialPlacement::LEVEL_PAUSE), pause);
    CloseAnyAd();
    EXPECT_TRUE(BannerVisible(BannerPlacement::RECTANGLE));
    world->RunFor(1.2);  // popped in
    ASSERT_TRUE(Tap("ContinueBtn"));
    EXPECT_FALSE(Shown("PausePage"));
    EXPECT_FALSE(BannerVisible(BannerPlacement::RECTANGLE));
    // Lets the 0.25 s lock on further taps run out before the next round.
    world->RunFor(0.3);
  }
  // One entry per resume and nothing else: opening the pause page itself tells the session no
  // status.
  EXPECT_EQ(Session().statuses, std::vector<LevelStatus>(3, LevelStatus::PAUSERESUME));
  const auto lines = AnalyticsLines();
  int pauses = 0;
  for (const auto& line : lines) {
    // Other events are in the same log, so the pause lines are picked out before their level is
    // checked.
    if (line["name"] != "level_pause") continue;
    ++pauses;
    EXPECT_EQ(line["params"]["level"], "Level_1");
  }
  EXPECT_EQ(pauses, 3);
}

// With the switch off there is no ad to wait for, so two frames are enough for the banner to be
// up.
TEST_F(FailedPauseTest, PauseWithTheSwitchOffBringsTheBannerAtOnce) {
  SetRemote({{Constants::INTERSTITIAL_ON_PAUSE, "false"}});
  ShowPage("PausePage");
  world->RunFrames(2);
  EXPECT_EQ(Network().Showing(), nullptr);
  EXPECT_TRUE(BannerVisible(BannerPlacement::RECTANGLE));
}

TEST_F(FailedPauseTest, PauseContinueThenHomeAtOnceOnlyTheFirstActs) {
  SetRemote({{Constants::INTERSTITIAL_ON_PAUSE, "false"}});
  ShowPage("PausePage");
  world->RunFor(1.2);
  // Fetched while the page is still up, because the tap on ContinueBtn hides it.
  engine::Object* home = world->Find("HomeBtn");
  ASSERT_TRUE(Tap("ContinueBtn"));
  // Follows with no frame in between, so it falls within the lock started by the first tap and
  // must neither load the menu nor add a status.
  Tap(*home);
  world->RunFrames(4);
  EXPECT_EQ(world->ActiveSceneName(), kScene);
  EXPECT_FALSE(engine::IsShown(Ui().loadingScreen));
  EXPECT_EQ(Session().statuses, std::vector<LevelStatus>{LevelStatus::PAUSERESUME});
}

TEST_F(FailedPauseTest, PauseRetryAndHomeLeaveTheLevel) {
  for (bool retry : {true, false}) {
    SCOPED_TRACE(retry ? "retry" : "home");
    SetRemote({{Constants::INTERSTITIAL_ON_PAUSE, "false"}});
    // Both ways leave the level, so each round begins with a newly loaded scene.
    world->LoadScene(kScene);
    world->RunFrames(2);
    engine::SetShown(Ui().loadingScreen, false);  // as the level does when it opens
    ShowPage("PausePage");
    world->RunFor(1.2);
    // The count carries over between rounds, so the check compares with this start value: retry
    // adds nothing and home adds one.
    const int others = recording->Count(InterstialPlacement::OTHER);
    ASSERT_TRUE(Tap(retry ? "RetryBtn" : "HomeBtn"));
    EXPECT_TRUE(engine::IsShown(Ui().loadingScreen));
    EXPECT_EQ(recording->Count(InterstialPlacement::OTHER), others + (retry ? 0 : 1));
    CloseAnyAd();
    world->RunFrames(4);
    EXPECT_EQ(world->ActiveSceneName(), retry ? kScene : Constants::HOME);
    world->RunFor(0.3);
  }
  EXPECT_EQ(Analytics("level_retry"), 0) << "a restart from the pause is not reported";
}

}  // namespace

namespace {

// Keyboard and gamepad: the focus starts on the main button of each page once it can be
// reached, submit presses it, and back (Escape, the pad's B) resumes from the pause.
TEST_F(FailedPauseTest, PagesAnswerTheKeyboard) {
  // Keeps interstitials off the pause page, so that the focus has the page's own buttons to land
  // on.
  SetRemote({{Constants::INTERSTITIAL_ON_PAUSE, "false"}});
  ShowPage("PausePage");
  world->RunFor(1.2);
  input->Focus().Refresh();
  ASSERT_TRUE(input->Focus().Move(engine::FocusDirection::Down));  // the first press shows the focus
  ASSERT_NE(input->Focus().Selected(), nullptr);
  EXPECT_EQ(input->Focus().Selected()->name, "ContinueBtn");
  // Back acts like ContinueBtn: the page closes and the session hears PAUSERESUME.
  EXPECT_TRUE(input->Focus().Cancel());
  EXPECT_FALSE(Shown("PausePage"));
  EXPECT_EQ(Session().statuses, std::vector<LevelStatus>{LevelStatus::PAUSERESUME});

  world->RunFor(0.3);
  ShowPage("FailedPage");
  world->RunFor(1.2);
  CloseAnyAd();
  input->Focus().Refresh();
  // No direction press is needed this time, since the one on the pause page already brought the
  // focus up.
  ASSERT_NE(input->Focus().Selected(), nullptr);
  EXPECT_EQ(input->Focus().Selected()->name, "retry");
  EXPECT_TRUE(input->Focus().Submit());
  EXPECT_TRUE(engine::IsShown(Ui().loadingScreen)) << "submit pressed retry";
}

}  // namespace
