// The level reward page: the plain reward, the doubled one after a rewarded video, and the
// reward paid once whatever the player taps or the network reports.
#include <gtest/gtest.h>

#include "game/core/LevelRecords.h"
#include "game/pages/RewardPage.h"
#include "tests/game/pages/PagesWorld.h"

namespace {

using Velmora::Ads::AdManager;

class RewardPageTest : public testing_support::PagesWorld {
 protected:
  void SetUp() override {
    PagesWorld::SetUp();
    StartPages();
    ShowPage("RewardPage");
    world->RunFrames(2);
    page = world->FindObjectOfType<RewardPage>();
    ASSERT_NE(page, nullptr);
  }
  std::string CompleteCash() {
    return world->Find("CompletePage")->FindDescendant("Cash")->GetComponent<engine::Text>()->text;
  }
  // Taps the double-reward button and runs until the video is on screen.
  void WatchVideo() {
    ASSERT_TRUE(Tap("DoubleBtn"));
    EXPECT_TRUE(AdLoadingShown());
    world->RunFor(0.6);  // the load
    ASSERT_NE(Network().Showing(), nullptr);
  }
  RewardPage* page = nullptr;
};

TEST_F(RewardPageTest, CollectPaysTheLevelsRewardOnceAndOpensTheCompletePage) {
  EXPECT_FALSE(Session().counting) << "the page stops the countdown";
  EXPECT_EQ(world->Find("rewardCashTxt")->GetComponent<engine::Text>()->text, "300");
  EXPECT_TRUE(BannerVisible(BannerPlacement::RECTANGLE));
  ASSERT_TRUE(Tap("CollectBtn"));
  EXPECT_EQ(Cash(), 300);
  EXPECT_EQ(Data().cashCollected, 300);
  EXPECT_FALSE(Shown("RewardPage"));
  ASSERT_TRUE(Shown("CompletePage"));
  EXPECT_EQ(CompleteCash(), "300");
  page->OnClickCollect();  // a late call, once the gate is open again
  world->RunFor(0.3);
  page->OnClickCollect();
  EXPECT_EQ(Cash(), 300);
}

TEST_F(RewardPageTest, AWatchedVideoPaysTwiceThenTheCompletePageFollows) {
  WatchVideo();
  world->RunFor(Network().Behaviour().rewardedDuration + 0.1);  // the reward is reported
  EXPECT_EQ(Cash(), 600);
  EXPECT_EQ(Data().cashCollected, 600);
  EXPECT_TRUE(Shown("doubleCashObj"));
  EXPECT_FALSE(AdLoadingShown());
  EXPECT_EQ(recording->rewardedTags, std::vector<std::string>{RewardPage::kTag});
  CloseAnyAd();
  EXPECT_TRUE(Shown("RewardPage"));
  EXPECT_FALSE(world->Find("CollectBtn")->GetComponent<engine::Button>()->interactable)
      << "paid: the buttons are out of use";
  Tap("CollectBtn");
  world->RunFor(0.3);
  page->OnClickCollect();
  EXPECT_EQ(Cash(), 600) << "never three times the reward";
  world->RunFor(1.2);
  EXPECT_FALSE(Shown("RewardPage"));
  ASSERT_TRUE(Shown("CompletePage"));
  EXPECT_EQ(CompleteCash(), "600");
}

TEST_F(RewardPageTest, ASecondRewardReportPaysNothingMore) {
  WatchVideo();
  world->RunFor(Network().Behaviour().rewardedDuration + 0.1);
  ASSERT_EQ(Cash(), 600);
  AdManager::Instance()->OnRewardedAdRewarded();  // the same tag once more
  EXPECT_EQ(Cash(), 600);
  EXPECT_EQ(Data().cashCollected, 600);
}

TEST_F(RewardPageTest, AVideoClosedEarlyPaysNothingAndCollectStillPays) {
  WatchVideo();
  AdManager::Instance()->OnRewardedClosed();  // the network's close before the reward
  EXPECT_FALSE(AdLoadingShown());
  EXPECT_EQ(Cash(), 0);
  world->RunFor(0.3);
  ASSERT_TRUE(Shown("RewardPage"));
  page->OnClickCollect();
  EXPECT_EQ(Cash(), 300);
}

TEST_F(RewardPageTest, ARewardForAnotherPagePaysNothing) {
  AdManager::Instance()->rewardedVideoTag = "out-of-fuel";
  AdManager::Instance()->OnRewardedAdRewarded();
  EXPECT_EQ(Cash(), 0);
  EXPECT_FALSE(Shown("doubleCashObj"));
  EXPECT_TRUE(Shown("RewardPage"));
}

TEST_F(RewardPageTest, AVideoThatDoesNotFillLeavesThePageAndCollectWorks) {
  Network().SetBehaviour({.fill = 0.0, .latencySeconds = 0.5});
  ASSERT_TRUE(Tap("DoubleBtn"));
  world->RunFor(0.6);
  EXPECT_EQ(Network().Showing(), nullptr);
  EXPECT_TRUE(AdLoadingShown()) << "the overlay shows its failure text first";
  world->RunFor(0.6);
  EXPECT_FALSE(AdLoadingShown());
  ASSERT_TRUE(Tap("CollectBtn"));
  EXPECT_EQ(Cash(), 300);
}

}  // namespace

namespace {

// The won ride counts for the level's best time, and the complete page says "new best" only
// when it beat the one before.
TEST_F(RewardPageTest, AQuickerRideIsTheLevelsNewBestAndTheCompletePageSaysSo) {
  const int level = Data().SelectedLevel;
  const std::optional<game::LevelRecord> best = game::LevelRecords(world->Store()).Best(level);
  ASSERT_TRUE(best);
  EXPECT_EQ(best->hundredths, 15700);  // the session's ride of 157 s
  ASSERT_TRUE(Tap("CollectBtn"));
  world->RunFrames(2);
  EXPECT_TRUE(Shown("newBest"));

  engine::SetShown(world->Find("CompletePage"), false);
  ShowPage("RewardPage");  // the same time again: no new best
  world->RunFor(0.3);
  ASSERT_TRUE(Tap("CollectBtn"));
  world->RunFrames(2);
  ASSERT_TRUE(Shown("CompletePage"));
  EXPECT_FALSE(Shown("newBest"));
}

}  // namespace
