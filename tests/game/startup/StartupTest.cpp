// The start-up sequence in the start-up scene as the game builds it: the loading overlay at
// 3 s, the one decision at 5 s, the start screen with the music, and the tap that leads to the
// menu or to the no-internet screen.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Log.h"
#include "game/core/Constants.h"
#include "game/overlays/GlobalUIController.h"
#include "game/startup/InitController.h"
#include "tests/game/overlays/GameWorld.h"

namespace {

using Velmora::Constants;
using Velmora::GlobalUIController;

class StartupTest : public testing_support::GameWorld {
 protected:
  InitController& Init() {
    InitController* init = world->FindObjectOfType<InitController>();
    EXPECT_NE(init, nullptr);
    return *init;
  }
  GlobalUIController& Ui() { return *GlobalUIController::Instance(); }
  bool StartShown() { return engine::IsShown(Ui().startScreen); }
  bool LoadingShown() { return engine::IsShown(Ui().loadingScreen); }

  // Runs until the start screen is up.
  void ReachStartScreen() {
    world->RunFor(6.1);
    ASSERT_TRUE(StartShown());
  }
};

// When remote configuration reports (seconds after start, or never), whether the launch
// interstitial fills, and the remote delay: the moment the start screen appears and the line
// that tells which branch was taken.
struct DecisionCase {
  const char* name;
  std::optional<double> reportAt;
  double fill;
  const char* splashDelay;
  double startAt;
  const char* line;
};
// Shown by GoogleTest (and CTest) as the case's name rather than its bytes.
void PrintTo(const DecisionCase& c, std::ostream* os) { *os << c.name; }

class StartupDecisionTest : public StartupTest, public testing::WithParamInterface<DecisionCase> {};

TEST_P(StartupDecisionTest, StartScreenOpensWhenTheDecisionSays) {
  const DecisionCase& c = GetParam();
  StartGame({.fill = c.fill, .latencySeconds = 0.5});
  // The controller hears the fetch report only when the case says it comes; the fetch itself
  // ends within the first frames here.
  FirebaseManager::ActionFetchCompleted.Remove(&Init(), &InitController::FirebaseFetchCompleted);
  world->RunFrames(3);
  SetRemote({{Constants::LOGO_TIME_FREQUENCY, c.splashDelay}});
  FirebaseManager::ActionFetchCompleted.Add(&Init(), &InitController::FirebaseFetchCompleted);
  engine::log::TakeCaptured();

  auto runTo = [this](double at) { world->RunFor(at - world->Time()); };
  runTo(2.95);
  EXPECT_FALSE(LoadingShown()) << "the logo is shown alone for 3 s";
  runTo(3.05);
  EXPECT_TRUE(LoadingShown());
  if (c.reportAt) {
    runTo(*c.reportAt);
    FirebaseManager::ActionFetchCompleted.Raise(true);
  }
  runTo(c.startAt - 0.05);
  EXPECT_FALSE(StartShown()) << "at " << world->Time();
  runTo(c.startAt + 0.05);
  EXPECT_TRUE(StartShown()) << "at " << world->Time();
  EXPECT_TRUE(LoadingShown()) << "the loading overlay stays up under the start screen";
  EXPECT_NE(engine::log::TakeCaptured().find(c.line), std::string::npos) << c.line;
}

INSTANTIATE_TEST_SUITE_P(
    Branches, StartupDecisionTest,
    testing::Values(DecisionCase{"ReportedAndLoaded", 4.0, 1.0, "3", 6.0, "AD LOADED"},
                    DecisionCase{"ReportedNotLoaded", 4.0, 0.0, "3", 8.0, "LOADING MORE 3 SEC"},
                    DecisionCase{"ReportedLate", 7.0, 1.0, "3", 8.0, "LOADING MORE 3 SEC"},
                    DecisionCase{"NeverReportedNoDelay", std::nullopt, 1.0, "0", 5.0, "LOADING MORE 0 SEC"},
                    DecisionCase{"DelayNotANumber", 4.0, 0.0, "soon", 10.0, "LOADING MORE 5 SEC"},
                    DecisionCase{"DelayEmpty", 4.0, 0.0, "", 10.0, "LOADING MORE 5 SEC"},
                    // No remote value holds the player on the logo for long.
                    DecisionCase{"DelayOfTheLargestInt", 4.0, 0.0, "2147483647", 15.0,
                                 "LOADING MORE 10 SEC (the remote 2147483647 is past the longest wait, 10 s)"},
                    DecisionCase{"DelayNegative", 4.0, 0.0, "-5", 5.0,
                                 "LOADING MORE 0 SEC (the remote -5 is below 0)"}),
    [](const testing::TestParamInfo<DecisionCase>& test) { return std::string(test.param.name); });

TEST_F(StartupTest, ASecondReportChangesNothingAndTheStartScreenOpensOnce) {
  StartGame();
  world->RunFor(4.0);
  FirebaseManager::ActionFetchCompleted.Raise(false);  // a failed fetch still ends the wait
  world->RunFor(2.1);
  EXPECT_TRUE(StartShown());
  EXPECT_TRUE(Init().isInto);
  engine::SetShown(Ui().startScreen, false);
  world->RunFor(10.0);
  EXPECT_FALSE(StartShown()) << "nothing schedules the start screen a second time";
}

class StartupMusicTest : public StartupTest, public testing::WithParamInterface<bool> {};

TEST_P(StartupMusicTest, MusicStartsWithTheStartScreenOnlyWhenSwitchedOn) {
  const bool musicOff = GetParam();
  StartGame();
  if (musicOff) world->Store().SetInt(Constants::IS_MUSIC_ENABLED, 1);  // switched off in an earlier run
  world->RunFor(5.9);
  EXPECT_EQ(Heard().StartsOf("MusicLoop"), 0);
  world->RunFor(0.2);
  ASSERT_TRUE(StartShown());
  EXPECT_EQ(Heard().StartsOf("MusicLoop"), musicOff ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Switch, StartupMusicTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& test) { return test.param ? "MusicOff" : "MusicOn"; });

// Where the tap on the start screen leads: the remote switch, and whether the device is online.
struct TapCase {
  const char* name;
  const char* noInternetExit;
  bool offline;
  bool toMenu;
};
// Shown by GoogleTest (and CTest) as the case's name rather than its bytes.
void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

class StartupTapTest : public StartupTest, public testing::WithParamInterface<TapCase> {};

TEST_P(StartupTapTest, TapLeadsToTheMenuOrTheNoInternetScreen) {
  const TapCase& c = GetParam();
  StartGame({.latencySeconds = 0.5}, c.offline);
  world->RunFrames(3);
  SetRemote({{Constants::NoInternetCheck, c.noInternetExit}});
  ReachStartScreen();
  ASSERT_TRUE(Tap("TapToStart"));
  world->RunFrames(4);
  EXPECT_FALSE(StartShown());
  EXPECT_EQ(engine::IsShown(Ui().internetCheckScreen), !c.toMenu);
  if (c.toMenu) {
    if (Network().Showing() != nullptr) CloseShowingAd();  // the launch interstitial
    world->RunFrames(4);
    EXPECT_EQ(world->ActiveSceneName(), Constants::HOME);
  } else {
    world->RunFor(3.0);
    EXPECT_EQ(world->ActiveSceneName(), game::kStartupScene) << "the menu is never loaded";
  }
}

INSTANTIATE_TEST_SUITE_P(Switch, StartupTapTest,
                         testing::Values(TapCase{"OfflineSwitchOn", "true", true, false},
                                         TapCase{"OfflineSwitchOff", "false", true, true},
                                         TapCase{"OfflineSwitchNotExactlyTrue", "TRUE", true, true},
                                         TapCase{"OnlineSwitchOn", "true", false, true}),
                         [](const testing::TestParamInfo<TapCase>& test) { return std::string(test.param.name); });

TEST_F(StartupTest, TheTapShowsTheLaunchInterstitialAndASecondTapIsIgnored) {
  StartGame({.latencySeconds = 0.5}, /*offline=*/false);
  ReachStartScreen();
  engine::Object* tapArea = world->Find("TapArea");
  ASSERT_NE(tapArea, nullptr);
  ASSERT_TRUE(Tap("TapToStart"));
  EXPECT_FALSE(Tap(*tapArea)) << "the start screen is gone after the first tap";
  world->RunFrames(3);
  ASSERT_NE(Network().Showing(), nullptr);
  EXPECT_EQ(Network().Showing()->AdUnitId(),
            Adapter().settings->GetInterstitalId(Velmora::Ads::InterstialPlacement::LAUNCH));
  CloseShowingAd();
  world->RunFrames(3);
  EXPECT_EQ(world->ActiveSceneName(), Constants::HOME);
  EXPECT_FALSE(LoadingShown()) << "the menu hides the loading overlay it arrives under";
}

TEST_F(StartupTest, NoInternetScreenRetriesUntilOnlineAndQuits) {
  StartGame();
  ReachStartScreen();
  ASSERT_TRUE(Tap("TapToStart"));
  world->RunFor(0.3);
  ASSERT_TRUE(Shown("InternetCheck"));
  ASSERT_TRUE(Tap("RetryBtn"));
  world->RunFor(0.3);
  EXPECT_TRUE(Shown("InternetCheck")) << "still offline";
  EXPECT_EQ(world->ActiveSceneName(), game::kStartupScene);

  engine::Reachability::SetOffline(false);
  ASSERT_TRUE(Tap("RetryBtn"));
  world->RunFrames(3);
  EXPECT_FALSE(Shown("InternetCheck"));
  if (Network().Showing() != nullptr) CloseShowingAd();
  world->RunFrames(3);
  EXPECT_EQ(world->ActiveSceneName(), Constants::HOME);

  // Quit from the screen, shown again by hand.
  engine::SetShown(Ui().internetCheckScreen, true);
  world->RunFor(0.3);
  EXPECT_FALSE(world->QuitRequested());
  ASSERT_TRUE(Tap("QuitBtn"));
  EXPECT_TRUE(world->QuitRequested());
}

}  // namespace
