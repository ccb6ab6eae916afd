// The shared overlays as the start-up scene builds them: the rate-us decision and panel, the
// exit dialog, the cash display, and their life across scene loads.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/device/Application.h"
#include "game/core/CashManager.h"
#include "game/core/Constants.h"
#include "game/core/GameIdentity.h"
#include "game/overlays/GlobalUIController.h"
#include "game/core/InputManager.h"
#include "game/overlays/Rateus.h"
#include "game/overlays/exitPage.h"
#include "game/overlays/StoreLinks.h"
#include "tests/game/overlays/GameWorld.h"

namespace {

using Velmora::Constants;
using Velmora::GlobalUIController;

// Runs each test on a started game and records in `told`, in order, every panel status the rate-us
// event reports.
class OverlaysTest : public testing_support::GameWorld {
 protected:
  // Identity and headless mode are set before the game starts. The subscription comes last, so
  // `told` holds only what is reported after the start-up frames.
  void SetUp() override {
    GameWorld::SetUp();
    engine::Application::SetInfo(game::GameIdentity());
    engine::Application::SetHeadless(true);
    StartGame();
    world->RunFrames(3);
    GlobalUIController::RatePanelStatus.Add(this, [this](bool status) { told.push_back(status); });
  }
  // The event is static and outlives the fixture, while its handler captures `this`; it has to be
  // removed before the fixture goes.
  void TearDown() override {
    GlobalUIController::RatePanelStatus.Remove(this);
    GameWorld::TearDown();
  }
  GlobalUIController& Ui() { return *GlobalUIController::Instance(); }
  bool RateShown() { return engine::IsShown(Ui().rateusScreen); }
  int Rated() { return world->Store().GetInt(Constants::RATED, 0); }
  // Positions count from 1. The lookup is dereferenced unchecked, so call this only while the
  // stars can be found.
  const engine::Image& StarImage(int position) {
    return *world->Find("RateStar" + std::to_string(position))->GetComponent<engine::Image>();
  }
  std::vector<bool> told;
};

// ShowRate: from the menu the panel always opens; from the level complete page only while
// "disableRating" does not read exactly "true". Subscribers are told the outcome either way.
struct RateCase {
  const char* name;
  bool isMenu;
  // The raw remote text, compared as it stands: neither case nor surrounding spaces are evened
  // out.
  const char* disableRating;
  bool opens;
};
// Shown by GoogleTest (and CTest) as the case's name rather than its bytes.
void PrintTo(const RateCase& c, std::ostream* os) { *os << c.name; }

class ShowRateTest : public OverlaysTest, public testing::WithParamInterface<RateCase> {};

TEST_P(ShowRateTest, PanelOpensAsTheSwitchSaysAndSubscribersHear) {
  const RateCase& c = GetParam();
  SetRemote({{Constants::DISABLE_RATING, c.disableRating}});
  engine::SetShown(Ui().rateusScreen, true);  // a panel left open must close when refused
  // Drops whatever was reported before, so the comparison below also proves that ShowRate reports
  // exactly once. For PageSwitchOn the panel starts open, ends closed, and `told` is {false}.
  told.clear();
  Ui().ShowRate(c.isMenu);
  EXPECT_EQ(RateShown(), c.opens);
  EXPECT_EQ(told, std::vector<bool>{c.opens});
}

// The last argument makes each case's name part of the test's name, so names must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Switch, ShowRateTest,
                         testing::Values(RateCase{"MenuIgnoresTheSwitch", true, "true", true},
                                         RateCase{"PageSwitchOn", false, "true", false},
                                         RateCase{"PageSwitchOff", false, "false", true},
                                         RateCase{"PageSwitchOtherCase", false, "TRUE", true},
                                         RateCase{"PageSwitchWithSpace", false, " true", true},
                                         RateCase{"PageSwitchEmpty", false, "", true}),
                         [](const testing::TestParamInfo<RateCase>& test) { return std::string(test.param.name); });

// The checks at 0.9 s and 1.1 s bracket the one-second delay.
TEST_F(OverlaysTest, CloseButtonAppearsOneSecondAfterEachOpening) {
  Ui().ShowRate(true);
  world->RunFor(0.9);
  EXPECT_FALSE(Shown("CloseBtn"));
  world->RunFor(0.2);
  ASSERT_TRUE(Shown("CloseBtn"));
  ASSERT_TRUE(Tap("CloseBtn"));
  EXPECT_FALSE(RateShown());
  EXPECT_EQ(told, std::vector<bool>({true, false}));
  EXPECT_EQ(Rated(), 0) << "closing without a star is not a rating";

  // Opened, closed and opened again within a second: the first opening's second does not count.
  world->RunFor(0.3);
  Ui().ShowRate(true);
  world->RunFor(0.5);
  Ui().ToggleRatePanelStatus(false);
  Ui().ShowRate(true);
  // Now 1.2 s after the first opening but only 0.7 s after the second. A timer left over from the
  // first would already have shown the button; 0.4 s more brings the second to 1.1 s.
  world->RunFor(0.7);
  EXPECT_FALSE(Shown("CloseBtn"));
  world->RunFor(0.4);
  EXPECT_TRUE(Shown("CloseBtn"));
}

TEST_F(OverlaysTest, AStarFillsUpToItselfAndCountsAsRated) {
  Ui().ShowRate(true);
  world->RunFrames(2);
  ASSERT_TRUE(Tap("RateStar3"));
  for (int position = 1; position <= 5; ++position) {
    EXPECT_EQ(StarImage(position).sprite, position <= 3 ? "icon/star" : "icon/star-empty") << position;
  }
  EXPECT_EQ(Rated(), 1);
  EXPECT_TRUE(RateShown()) << "a star leaves the panel open";
  // The stars pass no input gate: a second star at once still counts.
  ASSERT_TRUE(Tap("RateStar1"));
  // Star 2 was filled by the tap on star 3, so this shows that a lower pick also empties the stars
  // above it.
  EXPECT_EQ(StarImage(2).sprite, "icon/star-empty");
}

TEST_F(OverlaysTest, RateOpensTheStorePageStoresAndCloses) {
  Ui().ShowRate(true);
  world->RunFrames(2);
  // Empties the captured log first, so the lines searched below come from the tap alone. In
  // headless mode the store link is logged rather than opened.
  engine::log::TakeCaptured();
  ASSERT_TRUE(Tap("RateBtn"));
  const std::string lines = engine::log::TakeCaptured();
  EXPECT_NE(lines.find("would open https://store.velmora.example/apps/com.velmora.taxishift"), std::string::npos)
      << lines;
  EXPECT_EQ(Rated(), 1);
  EXPECT_FALSE(RateShown());
  EXPECT_EQ(told, std::vector<bool>({true, false}));
}

TEST_F(OverlaysTest, ExitDialogBringsTheRectangleBannerAndNoClosesIt) {
  world->RunFor(3.0);  // the adapter has loaded its banners
  // With interstitials switched off there is no ad to wait for, and the rectangle banner may show
  // within the two frames that follow.
  SetRemote({{Constants::SHOW_INTERSTITIAL, "false"}});
  engine::SetShown(Ui().exitScreen, true);
  world->RunFrames(2);
  EXPECT_TRUE(BannerVisible(BannerPlacement::RECTANGLE)) << "no interstitial: the close comes at once";
  world->RunFor(0.3);
  ASSERT_TRUE(Tap("NoBtn"));
  EXPECT_FALSE(Shown("ExitScreen"));
  EXPECT_FALSE(BannerVisible(BannerPlacement::RECTANGLE));
  EXPECT_FALSE(world->QuitRequested());

  // Opened a second time because No has closed the dialog. Yes comes last, after the check that No
  // requested no quit.
  engine::SetShown(Ui().exitScreen, true);
  world->RunFor(0.3);
  ASSERT_TRUE(Tap("YesBtn"));
  EXPECT_TRUE(world->QuitRequested());
}

// The counterpart with interstitials left on: the banner must stay hidden while the full-screen ad
// shows and appear only once that ad is closed.
TEST_F(OverlaysTest, ExitDialogWaitsForTheExitInterstitial) {
  world->RunFor(3.0);
  engine::SetShown(Ui().exitScreen, true);
  world->RunFrames(3);
  ASSERT_NE(Network().Showing(), nullptr);
  EXPECT_FALSE(BannerVisible(BannerPlacement::RECTANGLE));
  CloseShowingAd();
  EXPECT_TRUE(BannerVisible(BannerPlacement::RECTANGLE));
}

TEST_F(OverlaysTest, CashDisplayCountsToTheNewBalance) {
  engine::SetShown(Ui().totalCash, true);
  world->RunFrames(2);
  // A reference to the live component, so each check below reads the text as it is at that moment.
  const engine::Text& value = *Ui().totalCash->FindChild("Value")->GetComponent<engine::Text>();
  EXPECT_EQ(value.text, "0");
  Velmora::CashManager::Instance()->AddCash(1500);
  world->RunFor(0.3);
  EXPECT_NE(value.text, "1,500") << "it counts up, not jumps";
  // Brings the total to 1.3 s after the cash was added, by when the count must have arrived at the
  // full balance.
  world->RunFor(1.0);
  EXPECT_EQ(value.text, "1,500");
}

TEST_F(OverlaysTest, OverlaysLiveThroughSceneLoadsAndKeepTheirState) {
  GlobalUIController* before = &Ui();
  engine::SetShown(Ui().loadingScreen, true);
  // A scene with a single plain object builds no overlays of its own, so whatever is found after
  // the load was carried over.
  world->RegisterScene("Bare", [](engine::Scene& scene) { scene.CreateObject("Nothing"); });
  world->LoadScene("Bare");
  world->RunFrames(2);
  // The same address means the controller survived the load and was not built anew.
  EXPECT_EQ(&Ui(), before);
  EXPECT_TRUE(engine::IsShown(Ui().loadingScreen));
  EXPECT_FALSE(engine::IsShown(Ui().exitScreen));
  Ui().ShowRate(true);
  EXPECT_TRUE(RateShown());
}

}  // namespace

namespace {

TEST_F(OverlaysTest, PlainExitPageQuitsOrGoesBackToTheMenuWithoutTheGate) {
  engine::Object& menu = world->CreateObject("Menu");
  engine::Object& page = world->CreateObject("ExitPage");
  Velmora::exitPage& exit = page.AddComponent<Velmora::exitPage>();
  exit.Menu = &menu;
  // Hidden first, so that finding it active afterwards can only be the work of no().
  menu.SetActive(false);
  Velmora::InputManager::Instance()->DisableTouchForDelay(1.0f);  // the gate is shut: it does not matter here
  exit.no();
  EXPECT_TRUE(menu.ActiveSelf());
  EXPECT_FALSE(page.ActiveSelf());
  EXPECT_FALSE(world->QuitRequested());
  exit.yes();
  EXPECT_TRUE(world->QuitRequested());
}

}  // namespace
