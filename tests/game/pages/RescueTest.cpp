// The two rescue dialogs: a rewarded video that fills, does not fill, fails to show or is
// closed early; giving up; rewards meant for another page.
#include <gtest/gtest.h>

#include "game/pages/OutOffuel.h"
#include "game/pages/TimerScript.h"
#include "tests/game/pages/PagesWorld.h"

namespace {

using Velmora::Ads::AdManager;

// Starts the pages without opening a dialog, so a test decides which one it shows and how the ad
// network behaves by then.
class RescueTest : public testing_support::PagesWorld {
 protected:
  void SetUp() override {
    PagesWorld::SetUp();
    StartPages();
  }
};

// The ways a requested video can end; only the first one earns the reward.
enum class Video { Fills, DoesNotFill, FailsToShow, ClosedEarly };

struct RescueCase {
  const char* name;
  const char* dialog;
  Video video;
  // What the session was told, and whether the dialog is still up afterwards.
  std::vector<LevelStatus> statuses;
  // A dialog that stays lets the player try the video again or give up.
  bool dialogStays;
};
// Shown by GoogleTest (and CTest) as the case's name rather than its bytes.
void PrintTo(const RescueCase& c, std::ostream* os) { *os << c.name; }

class RescueFlowTest : public RescueTest, public testing::WithParamInterface<RescueCase> {};

// Plays one video per case on either dialog. The session may hear of a rescue only after a full
// watch; the other endings leave its list empty and the dialog up, and none of them opens the
// failed page.
TEST_P(RescueFlowTest, TheVideoRescuesOnlyWhenWatchedToTheEnd) {
  const RescueCase& c = GetParam();
  ShowPage(c.dialog);
  // Gives the dialog time to pop in, so that its button can be tapped.
  world->RunFor(0.8);
  // Set before the tap, because the video is loaded on request: the 0.5 s latency then ends within
  // the 0.6 s waited below.
  Network().SetBehaviour({.fill = c.video == Video::DoesNotFill ? 0.0 : 1.0,
                          .latencySeconds = 0.5,
                          .showFail = c.video == Video::FailsToShow ? 1.0 : 0.0});
  ASSERT_TRUE(Tap("watchvideo"));
  EXPECT_TRUE(AdLoadingShown());
  world->RunFor(0.6);  // loaded, or failed to
  switch (c.video) {
    case Video::Fills:
      ASSERT_NE(Network().Showing(), nullptr);
      // Runs just past the video's length, so the reward has been earned when the ad is closed.
      world->RunFor(Network().Behaviour().rewardedDuration + 0.1);
      EXPECT_FALSE(AdLoadingShown());
      CloseAnyAd();
      break;
    case Video::DoesNotFill:
      EXPECT_TRUE(AdLoadingShown()) << "the overlay shows its failure text first";
      world->RunFor(0.6);
      break;
    case Video::FailsToShow:
      EXPECT_EQ(Network().Showing(), nullptr);
      world->RunFor(20.5);  // the overlay's time limit
      break;
    case Video::ClosedEarly:
      ASSERT_NE(Network().Showing(), nullptr);
      // Reports the close by hand without a reward before it, which is what leaving early amounts
      // to for the dialog.
      AdManager::Instance()->OnRewardedClosed();
      break;
  }
  EXPECT_FALSE(AdLoadingShown());
  std::vector<LevelStatus> statuses = Session().statuses;
  EXPECT_EQ(statuses, c.statuses);
  EXPECT_EQ(Shown(c.dialog), c.dialogStays);
  EXPECT_FALSE(Shown("FailedPage"));
}

// The two dialogs differ only in the status for a full watch: RESUME for fuel, REVIVE for time.
INSTANTIATE_TEST_SUITE_P(
    Videos, RescueFlowTest,
    testing::Values(RescueCase{"FuelFills", "OutOfFuel", Video::Fills, {LevelStatus::RESUME}, false},
                    RescueCase{"FuelDoesNotFill", "OutOfFuel", Video::DoesNotFill, {}, true},
                    RescueCase{"FuelFailsToShow", "OutOfFuel", Video::FailsToShow, {}, true},
                    RescueCase{"FuelClosedEarly", "OutOfFuel", Video::ClosedEarly, {}, true},
                    RescueCase{"TimeFills", "OutOfTime", Video::Fills, {LevelStatus::REVIVE}, false},
                    RescueCase{"TimeDoesNotFill", "OutOfTime", Video::DoesNotFill, {}, true},
                    RescueCase{"TimeFailsToShow", "OutOfTime", Video::FailsToShow, {}, true},
                    RescueCase{"TimeClosedEarly", "OutOfTime", Video::ClosedEarly, {}, true}),
    [](const testing::TestParamInfo<RescueCase>& test) { return std::string(test.param.name); });

// FakeSession sets its tank to the given amount instead of adding to it, so 10 and 60 are the
// amounts passed by the dialog on showing and on giving up, not running sums.
TEST_F(RescueTest, OutOfFuelHoldsTenAndGivingUpFailsWithoutTheGate) {
  Session().tank = 0.0f;
  ShowPage("OutOfFuel");
  world->RunFrames(2);
  EXPECT_EQ(Session().tank, 10.0f);
  world->RunFor(0.8);
  OutOffuel* dialog = world->Find("OutOfFuel")->GetComponent<OutOffuel>();
  ASSERT_TRUE(Tap("watchvideo"));  // closes the gate
  dialog->back();                  // at once: not gated
  EXPECT_EQ(Session().tank, 60.0f);
  EXPECT_EQ(Session().statuses.back(), LevelStatus::FAILED);
  EXPECT_FALSE(Shown("OutOfFuel"));
  EXPECT_TRUE(Shown("FailedPage"));
}

// Giving up here opens the failed page without telling the session FAILED, unlike the fuel dialog.
TEST_F(RescueTest, OutOfTimeGivingUpShowsTheFailedPageAndKeepsTheStatus) {
  ShowPage("OutOfTime");
  world->RunFor(0.8);
  ASSERT_TRUE(Tap("Close"));
  EXPECT_FALSE(Shown("OutOfTime"));
  EXPECT_TRUE(Shown("FailedPage"));
  EXPECT_TRUE(Session().statuses.empty());
}

TEST_F(RescueTest, ARewardForAnotherPageRescuesNothing) {
  for (const char* dialog : {"OutOfFuel", "OutOfTime"}) {
    SCOPED_TRACE(dialog);
    ShowPage(dialog);
    world->RunFrames(2);
    // The tag says which page a reward is for. With another page's tag in place, the reward
    // reported next must leave the open dialog untouched.
    AdManager::Instance()->rewardedVideoTag = "reward-page";
    AdManager::Instance()->OnRewardedAdRewarded();
    EXPECT_TRUE(Session().statuses.empty());
    EXPECT_TRUE(Shown(dialog));
    world->Find(dialog)->SetActive(false);
  }
}

// Shows each dialog twice within one scene load. After a single frame the width tells whether the
// background is unfolding again or kept its full size.
TEST_F(RescueTest, OutOfFuelPopsInOncePerLevelOutOfTimeEachShowing) {
  for (const char* dialog : {"OutOfFuel", "OutOfTime"}) {
    SCOPED_TRACE(dialog);
    ShowPage(dialog);
    world->RunFrames(1);
    engine::Object& bg = *world->Find(dialog)->FindChild("BG");
    EXPECT_LT(bg.transform.localScale.x, 0.2f) << "unfolding";
    world->RunFor(1.0);
    EXPECT_EQ(bg.transform.localScale, glm::vec3(1.0f));
    world->Find(dialog)->SetActive(false);
    ShowPage(dialog);
    world->RunFrames(1);
    // Wrapped in a string so that the text is compared and not the pointers.
    if (std::string(dialog) == "OutOfFuel") {
      EXPECT_EQ(bg.transform.localScale.x, 1.0f) << "no second pop-in";
    } else {
      EXPECT_LT(bg.transform.localScale.x, 0.2f) << "unfolding again";
    }
    world->Find(dialog)->SetActive(false);
  }
}

}  // namespace
