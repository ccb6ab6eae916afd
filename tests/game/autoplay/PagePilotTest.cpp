// The autoplay's routines for the start-up screens and the level's pages, played through the
// screens as the game builds them.
#include <gtest/gtest.h>

#include <functional>

#include "game/autoplay/PagePilot.h"
#include "game/core/Constants.h"
#include "tests/game/pages/PagesWorld.h"

namespace {

using Velmora::Constants;

// Steps the pilot by hand instead of attaching an AutoPlayer. Its counters run on through a test,
// across reopened levels, and start afresh with the next test's fixture.
class PagePilotTest : public testing_support::PagesWorld {
 protected:
  // Runs the pilot each frame until `done` holds; false when `seconds` of game time pass first.
  bool Fly(const std::function<bool()>& done, double seconds = 30.0) {
    const double until = world->Time() + seconds;
    while (world->Time() < until) {
      // Checked before the tick, so a condition that already holds costs no frame. The pilot steps
      // after the tick and so acts on what that frame left on screen.
      if (done()) return true;
      world->Tick();
      pilot.Step(*world);
    }
    // Checked once more, because the last step may have met the condition just as the time ran
    // out.
    return done();
  }
  bool InMenu() { return world->ActiveSceneName() == Constants::HOME; }
  void ReopenLevel() {
    world->LoadScene(kScene);
    world->RunFrames(2);
    // Hidden by hand once the reloaded scene has run two frames, so that the loading screen does
    // not stay up while the next page is shown.
    engine::SetShown(Ui().loadingScreen, false);
  }
  PagePilot pilot;
};

TEST_F(PagePilotTest, FromTheLogoThroughTheStartScreenToTheMenu) {
  StartGame({.latencySeconds = 0.5}, /*offline=*/false);
  // Reaching the menu is not enough: an interstitial may still be showing over it, so both must
  // hold.
  ASSERT_TRUE(Fly([this] { return InMenu() && Network().Showing() == nullptr; }))
      << "the launch interstitial is closed";
  EXPECT_GE(pilot.Taps(), 1);
}

TEST_F(PagePilotTest, OfflineItQuitsFromTheNoInternetScreen) {
  StartGame();
  ASSERT_TRUE(Fly([this] { return world->QuitRequested(); }));
  EXPECT_EQ(pilot.GetEnd(), PagePilot::End::Offline);
  EXPECT_FALSE(InMenu());
}

TEST_F(PagePilotTest, WonLevelsAreCollectedThenDoubledAndLeadOn) {
  StartPages();
  ShowPage("RewardPage");
  ASSERT_TRUE(Fly([this] { return InMenu(); }));
  EXPECT_EQ(Cash(), 300);
  EXPECT_TRUE(Data().isLevelSelection) << "next, with the direct next level off";
  EXPECT_EQ(world->Store().GetInt(Constants::RATED, 0), 0) << "the first rate-us offer is closed";

  ReopenLevel();
  ShowPage("RewardPage");
  ASSERT_TRUE(Fly([this] { return InMenu(); }));
  // The first reward is collected as it is, 300, and the second is doubled to 600, which makes
  // 900.
  EXPECT_EQ(Cash(), 300 + 600);
  EXPECT_EQ(pilot.Completed(), 2);
  EXPECT_EQ(pilot.Doubled(), 1);
  EXPECT_EQ(world->Store().GetInt(Constants::RATED, 0), 1) << "the second offer is rated";
}

TEST_F(PagePilotTest, AFailedLevelIsRetriedThenGivenUp) {
  StartPages();
  // Each of the first kRetries failures must bring the level back; the one after the loop must
  // lead to the menu.
  for (int attempt = 1; attempt <= PagePilot::kRetries; ++attempt) {
    SCOPED_TRACE(attempt);
    ShowPage("FailedPage");
    ASSERT_TRUE(Fly([this] { return !Shown("FailedPage"); }));
    // The condition never holds, so Fly runs its full 0.2 s and its false result says nothing.
    Fly([] { return false; }, 0.2);  // the reload
    EXPECT_EQ(world->ActiveSceneName(), kScene);
    engine::SetShown(Ui().loadingScreen, false);
  }
  ShowPage("FailedPage");
  ASSERT_TRUE(Fly([this] { return InMenu(); }));
  EXPECT_EQ(pilot.GetEnd(), PagePilot::End::GaveUp);
  // The failure that makes the pilot give up is counted too, hence one more than the retries.
  EXPECT_EQ(pilot.Failed(), PagePilot::kRetries + 1);
}

TEST_F(PagePilotTest, RescueDialogsAreAnsweredWithAVideoOrGivenUp) {
  StartPages();
  ShowPage("OutOfFuel");
  ASSERT_TRUE(Fly([this] { return !Shown("OutOfFuel"); }));
  // Comparing the whole list also proves that the level was resumed only once.
  EXPECT_EQ(Session().statuses, std::vector<LevelStatus>{LevelStatus::RESUME});

  // With a fill of 0 no video can be had, so the second dialog ends in the failed page and the
  // rescue count stays at the 1 from the fuel dialog.
  Network().SetBehaviour({.fill = 0.0, .latencySeconds = 0.5});
  ShowPage("OutOfTime");
  ASSERT_TRUE(Fly([this] { return Shown("FailedPage"); }));
  EXPECT_FALSE(Shown("OutOfTime"));
  EXPECT_EQ(pilot.Rescued(), 1) << "the video that did not come is not counted";
}

// With no video to be had, the second reward is collected as it is, and no doubling is counted.
TEST_F(PagePilotTest, AVideoThatDoesNotComeDoublesNothing) {
  StartPages();
  Network().SetBehaviour({.fill = 0.0, .latencySeconds = 0.5});
  for (int level = 1; level <= 2; ++level) {
    SCOPED_TRACE(level);
    // StartPages has already opened the level for the first round.
    if (level > 1) ReopenLevel();
    ShowPage("RewardPage");
    ASSERT_TRUE(Fly([this] { return InMenu(); }));
  }
  // Both rewards are plain, so the total is 600 and not the 900 that a doubled second one would
  // give.
  EXPECT_EQ(Cash(), 300 + 300);
  EXPECT_EQ(pilot.Completed(), 2);
  EXPECT_EQ(pilot.Doubled(), 0);
}

TEST_F(PagePilotTest, PauseIsContinued) {
  StartPages();
  ShowPage("PausePage");
  ASSERT_TRUE(Fly([this] { return !Shown("PausePage"); }));
  // One status, and a different one from the RESUME that follows a rescue.
  EXPECT_EQ(Session().statuses, std::vector<LevelStatus>{LevelStatus::PAUSERESUME});
}

}  // namespace
