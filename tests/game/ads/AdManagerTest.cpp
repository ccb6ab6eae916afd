/*
 * Tests the ad facade together with its adapter and a simulated ad network. Requests go to the
 * AdManager facade, which applies the remote switches and passes them on to the adapter through an
 * operation table; the adapter keeps banner, interstitial and rewarded ads in slots indexed by
 * placement. Results come back as static events, which the tests count or record. StartAds takes
 * the network's latency, fill and show-failure rates, and loads answer only as world time runs, so
 * the waits in the tests are chosen around that latency.
 */
#include "game/ads/AdManager.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/game/ads/AdsWorld.h"

namespace {

using namespace Velmora::Ads;
using Velmora::Constants;

class AdManagerTest : public testing_support::AdsWorld {
 protected:
  // Looks at the adapter's view, not at the facade; an empty slot counts as hidden.
  bool BannerVisible(BannerPlacement placement) {
    const auto& view = Adapt().bannerViews[static_cast<std::size_t>(placement)];
    return view && view->IsVisible();
  }
  // The event is static, so this also counts closes from a facade that is created later, on
  // demand.
  void CountCloses() {
    AdManager::OnInterstitialClosedEvent.Add(this, [this] { ++closes; });
  }
  int closes = 0;
};

TEST_F(AdManagerTest, StartUpAttachesTheAdapterThenLoadsSettingsThenAds) {
  // Returns before the start-up loads, so the steps below can be watched one at a time.
  StartAds({.latencySeconds = 0.5}, /*loadAds=*/false);
  ASSERT_TRUE(facade->hasInitialised);
  ASSERT_NE(facade->adBehaviour.Get(), nullptr);
  EXPECT_EQ(facade->adBehaviour.Get(), &Adapt());
  // The facade holds the operation table of the adapter's type, compared here by address.
  EXPECT_EQ(facade->adComponentType, &Adapt().Operations());
  EXPECT_FALSE(Adapt().settings.has_value());

  // Time adds up as 0.12 s for the settings, 2.02 s with nothing loaded yet, 2.17 s with the loads
  // started, and 2.77 s with their 0.5 s latency over.
  world->RunFor(0.12);
  ASSERT_TRUE(Adapt().settings.has_value());
  EXPECT_FALSE(Adapt().settings->GetBannerId(BannerPlacement::TOP).empty());
  EXPECT_TRUE(Network().PausesAppOnFullScreenAds());

  world->RunFor(1.9);  // 2.02 s: the loads have not started
  EXPECT_EQ(Adapt().bannerViews[0], nullptr);
  world->RunFor(0.15);
  for (const auto& view : Adapt().bannerViews) {
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->IsVisible());
  }
  EXPECT_EQ(Adapt().bannerViews[1]->Size(), engine::AdSize::MediumRectangle());
  EXPECT_EQ(Adapt().bannerViews[1]->Position(), engine::AdPosition::BottomLeft);
  // The single bannerView refers to the RECTANGLE view in slot 1, not to the TOP one.
  EXPECT_EQ(Adapt().bannerView, Adapt().bannerViews[1]);
  // Indexed by placement value: slots 0, 1 and 4 are filled at start-up, while LEVEL_RESULT,
  // LEVEL_PAUSE and OTHER wait for a request.
  const bool requested[] = {true, true, false, false, true, false};  // LAUNCH, LEVEL_SELECTION, EXIT
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(Adapt().interstitialAds[i] != nullptr, requested[i]) << i;
  EXPECT_EQ(Adapt().interstitialAds[0]->AdUnitId(), Adapt().settings->GetInterstitalId(InterstialPlacement::LAUNCH));

  world->RunFor(0.6);
  EXPECT_TRUE(facade->IsInterstitialAvailable(InterstialPlacement::LAUNCH));
  EXPECT_FALSE(facade->IsInterstitialAvailable(InterstialPlacement::LEVEL_PAUSE));
  EXPECT_NE(engine::log::TakeCaptured().find("Adapter: HouseAdNetwork is initialized."), std::string::npos);
}

TEST_F(AdManagerTest, MasterSwitchOffClosesAtOnceAndReadsUnavailable) {
  StartAds();
  SetRemote({{Constants::SHOW_INTERSTITIAL, "false"}});
  bool topAskedBeforeClose = false;
  // The banner is read inside the handler, because after ShowInterstitial returns it would be too
  // late to tell whether it was shown before the close event.
  AdManager::OnInterstitialClosedEvent.Add(this, [&] {
    ++closes;
    topAskedBeforeClose = BannerVisible(BannerPlacement::TOP);
  });
  // The adapter does have the ad, so the facade's refusal on the next line comes from the switch
  // alone.
  ASSERT_TRUE(Adapt().IsInterstitialAvailable(InterstialPlacement::LAUNCH));
  EXPECT_FALSE(facade->IsInterstitialAvailable(InterstialPlacement::LAUNCH));

  facade->ShowInterstitial(InterstialPlacement::LAUNCH);
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(topAskedBeforeClose);
  EXPECT_EQ(Network().Showing(), nullptr);
  EXPECT_TRUE(Adapt().IsInterstitialAvailable(InterstialPlacement::LAUNCH));  // the adapter was not called
}

TEST_F(AdManagerTest, APlacementSwitchOffClosesAtOnceWithItsLine) {
  struct Case {
    InterstialPlacement placement;
    const char* key;
    // Text to look for in the log, matched as a substring.
    const char* line;
  };
  // OTHER is absent because these switches do not govern it; a separate test covers that.
  const Case cases[] = {
      {InterstialPlacement::LAUNCH, Constants::INTERSTITIAL_ON_LAUNCH, "INTERSTITIAL_ON_LAUNCH - InFalse"},
      {InterstialPlacement::LEVEL_SELECTION, Constants::INTERSTITIAL_ON_LEVEL_SELECTION,
       "INTERSTITIAL_ON_LEVEL_SELECTION"},
      {InterstialPlacement::LEVEL_RESULT, Constants::INTERSTITIAL_ON_LEVEL_RESULT, "INTERSTITIAL_ON_LEVEL_RESULT"},
      {InterstialPlacement::LEVEL_PAUSE, Constants::INTERSTITIAL_ON_PAUSE, "INTERSTITIAL_ON_PAUSE"},
      {InterstialPlacement::EXIT, Constants::INTERSTITIAL_ON_EXIT, "INTERSTITIAL_ON_EXIT"},
  };
  StartAds();
  CountCloses();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Loads the ad first, so the immediate close can be blamed on the switch and not on an empty
    // slot.
    facade->RequestInterstitial(c.placement);
    world->RunFor(0.6);
    SetRemote({{c.key, "false"}});
    // Empties the captured log, so the search below sees only what this show writes.
    engine::log::TakeCaptured();
    const int before = closes;
    facade->ShowInterstitial(c.placement);
    EXPECT_EQ(closes, before + 1);
    EXPECT_EQ(Network().Showing(), nullptr);
    EXPECT_NE(engine::log::TakeCaptured().find(c.line), std::string::npos);
    EXPECT_TRUE(facade->IsInterstitialAvailable(c.placement));  // kept for later
  }
}

// Before the facade has started (placed but not started yet, or made on demand by a first
// request) no adapter is attached: a page waiting for the close must still get it.
TEST_F(AdManagerTest, WithoutAnAdapterAnInterstitialRequestClosesAtOnce) {
  Start();
  // Even offline the master switch reads true, as asserted below, so the close that follows is not
  // caused by that switch.
  engine::Reachability::SetOffline(true);
  world->CreateObject("FirebaseManager").AddComponent<FirebaseManager>();
  world->RunFrames(3);
  ASSERT_TRUE(FirebaseManager::Instance()->IsFirebaseValueTrue(Constants::SHOW_INTERSTITIAL));
  CountCloses();
  // Creates the facade on demand. It attaches its adapter only when it starts, a frame or so
  // later, which leaves the gap this test needs.
  AdManager* made = AdManager::Instance();
  ASSERT_EQ(made->adBehaviour.Get(), nullptr);
  // A page waits for the close event before moving on, so the request has to raise it even with
  // nobody to pass it to.
  made->ShowInterstitial(InterstialPlacement::LEVEL_RESULT);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(made->IsInterstitialAvailable(InterstialPlacement::LEVEL_RESULT));
  world->RunFrames(2);  // once started, the adapter answers
  ASSERT_NE(made->adBehaviour.Get(), nullptr);
  made->ShowInterstitial(InterstialPlacement::LEVEL_RESULT);
  EXPECT_EQ(closes, 2);
}

TEST_F(AdManagerTest, OtherShowsWhenLoadedWhateverThePlacementSwitchesSay) {
  StartAds();
  // Turns off the five placement switches but leaves the master switch alone.
  SetRemote({{Constants::INTERSTITIAL_ON_LAUNCH, "false"},
             {Constants::INTERSTITIAL_ON_EXIT, "false"},
             {Constants::INTERSTITIAL_ON_PAUSE, "false"},
             {Constants::INTERSTITIAL_ON_LEVEL_SELECTION, "false"},
             {Constants::INTERSTITIAL_ON_LEVEL_RESULT, "false"}});
  CountCloses();
  facade->RequestInterstitial(InterstialPlacement::OTHER);
  world->RunFor(0.6);
  facade->ShowInterstitial(InterstialPlacement::OTHER);
  ASSERT_NE(Network().Showing(), nullptr);
  // The close event waits for the ad to leave the screen; it is not raised by showing it.
  EXPECT_EQ(closes, 0);
  CloseShowingAd();
  EXPECT_EQ(closes, 1);
}

TEST_F(AdManagerTest, ShowingBeforeAnyRequestRequestsAndClosesAtOnceThenShowsNextTime) {
  StartAds();
  CountCloses();
  // Slot 3 is LEVEL_PAUSE, which the start-up loads skip.
  ASSERT_EQ(Adapt().interstitialAds[3], nullptr);
  // With an empty slot the show turns into a request and closes at once, so the page is not held
  // up; the ad is there for the next show.
  facade->ShowInterstitial(InterstialPlacement::LEVEL_PAUSE);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(Network().Showing(), nullptr);
  ASSERT_NE(Adapt().interstitialAds[3], nullptr);
  world->RunFor(0.6);
  facade->ShowInterstitial(InterstialPlacement::LEVEL_PAUSE);
  EXPECT_NE(Network().Showing(), nullptr);
  // Still the one close from the first attempt, since the second ad is on screen.
  EXPECT_EQ(closes, 1);
}

TEST_F(AdManagerTest, ClosingAnInterstitialRefillsAllButLaunchAndBringsBackOnlyTheTopBanner) {
  StartAds();
  facade->ShowBanner(BannerPlacement::TOP);
  facade->ShowBanner(BannerPlacement::RECTANGLE);
  ASSERT_TRUE(BannerVisible(BannerPlacement::TOP));
  ASSERT_TRUE(BannerVisible(BannerPlacement::RECTANGLE));
  int shown = 0;
  AdManager::OnInterstitialShownEvent.Add(this, [&] { ++shown; });
  bool refilledBeforeClose = false;
  // Overwritten at each close. When LAUNCH closes, slot 1 holds a finished ad and this reads
  // false; when LEVEL_SELECTION closes, it must already hold a new ad that is loading, which
  // proves the refill starts before listeners hear of the close.
  AdManager::OnInterstitialClosedEvent.Add(this, [&] {
    ++closes;
    const auto& pick = Adapt().interstitialAds[1];
    refilledBeforeClose = pick && pick->IsLoading();
  });

  facade->ShowInterstitial(InterstialPlacement::LAUNCH);
  EXPECT_FALSE(BannerVisible(BannerPlacement::TOP));
  EXPECT_FALSE(BannerVisible(BannerPlacement::RECTANGLE));
  // Gives the shown event two frames to arrive.
  world->RunFrames(2);
  EXPECT_EQ(shown, 1);
  CloseShowingAd();
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(BannerVisible(BannerPlacement::TOP));
  // Showing an interstitial hides both banners, but only TOP returns by itself; a page that wants
  // the rectangle has to show it again.
  EXPECT_FALSE(BannerVisible(BannerPlacement::RECTANGLE));
  world->RunFor(1.0);
  EXPECT_FALSE(facade->IsInterstitialAvailable(InterstialPlacement::LAUNCH));  // not refilled

  // Its start-up load is long finished, so this ad shows straight away and the refill can be told
  // apart from it.
  facade->ShowInterstitial(InterstialPlacement::LEVEL_SELECTION);
  CloseShowingAd();
  EXPECT_TRUE(refilledBeforeClose);
  world->RunFor(0.6);
  EXPECT_TRUE(facade->IsInterstitialAvailable(InterstialPlacement::LEVEL_SELECTION));

  std::vector<std::string> handled;
  for (const auto& line : AnalyticsLines()) {
    // Keeps the value of the event's first parameter, which names the step that happened.
    if (line["name"] == "HandleInterstitial") handled.push_back(line["params"].begin().value());
  }
  // Three start-up loads, then each show: opened, closed, and the refill's load.
  const std::vector<std::string> expected = {
      "Loaded_", "Loaded_", "Loaded_", "Opened_", "Launch_Closed", "Opened_", "LevelSelection_Closed", "Loaded_"};
  EXPECT_EQ(handled, expected);
}

TEST_F(AdManagerTest, BannerSwitchesAndEarlyBannerRequests) {
  StartAds({.latencySeconds = 0.5}, /*loadAds=*/false);
  // At 0.2 s the settings are in, but the start-up loads are still about two seconds away.
  world->RunFor(0.2);
  facade->ShowBanner(BannerPlacement::TOP);  // before the start-up loads: a hidden view
  // Keeps hold of the first view, so it can still be examined after the start-up load has replaced
  // it.
  const auto early = Adapt().bannerViews[0];
  ASSERT_NE(early, nullptr);
  EXPECT_FALSE(early->IsVisible());
  world->RunFor(2.5);
  // The start-up load destroys the early view and puts a new one in its slot. The early request to
  // show is not carried over, so the page asks again below.
  EXPECT_TRUE(early->IsDestroyed());
  ASSERT_NE(Adapt().bannerViews[0], early);
  facade->ShowBanner(BannerPlacement::TOP);
  EXPECT_TRUE(BannerVisible(BannerPlacement::TOP));
  EXPECT_FALSE(early->IsVisible());

  // Refuses the rectangle only; the TOP banner has to stay as it is.
  SetRemote({{Constants::BANNER_REC_GOOGLE, "false"}});
  engine::log::TakeCaptured();
  facade->ShowBanner(BannerPlacement::RECTANGLE);
  EXPECT_FALSE(BannerVisible(BannerPlacement::RECTANGLE));
  EXPECT_TRUE(BannerVisible(BannerPlacement::TOP));  // showing or refusing one leaves the other
  EXPECT_NE(engine::log::TakeCaptured().find("BANNER_REC_GOOGLE - InFalse"), std::string::npos);
  facade->HideAllBanners();
  EXPECT_FALSE(BannerVisible(BannerPlacement::TOP));
}

// A page of the rewarded flow: asks when loaded, grants on its own tag, counts closes.
struct RewardedPage {
  std::string tag;
  int granted = 0;
  int closed = 0;
  std::vector<std::string> order;
  // The handlers capture this, so the page must stay alive and in place for as long as the events
  // can fire. Pass true for the one page that should show the ad as soon as it has loaded; a page
  // given false only listens.
  void Listen(bool showWhenLoaded) {
    if (showWhenLoaded) {
      AdManager::OnRewardedLoadedEvent.Add(this, [this] {
        if (AdManager::Instance()->IsRewardedAvailable(RewardPlacement::REGULAR)) {
          AdManager::Instance()->ShowRewardedWithTag(tag, RewardPlacement::REGULAR);
        }
      });
    }
    AdManager::OnRewardedAdRewardedEvent.Add(this, [this](std::string rewardedTag) {
      // Recorded before the tag is compared, so the order also contains rewards meant for another
      // page.
      order.push_back("reward");
      if (rewardedTag == tag) ++granted;
    });
    AdManager::OnRewardedClosedEvent.Add(this, [this] {
      order.push_back("closed");
      ++closed;
    });
  }
};

TEST_F(AdManagerTest, RewardedVideoGrantsOnlyTheRequestingPageThenCloses) {
  StartAds();
  facade->ShowBanner(BannerPlacement::TOP);
  // Both pages hear the reward and the close, but only the one whose tag went along with the show
  // may grant.
  RewardedPage fuel{"out-of-fuel"};
  RewardedPage reward{"reward-page"};
  fuel.Listen(true);
  reward.Listen(false);

  engine::log::TakeCaptured();
  // Only asks for a load. The show comes from the fuel page's loaded handler once the 0.5 s
  // latency is over, and it hands over that page's tag.
  facade->RequestRewardAd(RewardPlacement::REGULAR);
  EXPECT_NE(engine::log::TakeCaptured().find("RewardPlacement - REGULAR"), std::string::npos);
  ASSERT_NE(Adapt().rewardedAd, nullptr);
  // REGULAR is slot 0, and rewardedAd refers to the same ad.
  EXPECT_EQ(Adapt().rewardedAds[0], Adapt().rewardedAd);
  world->RunFor(0.6);
  ASSERT_NE(Network().Showing(), nullptr);
  EXPECT_EQ(facade->rewardedVideoTag, "out-of-fuel");
  EXPECT_FALSE(BannerVisible(BannerPlacement::TOP));

  CloseShowingAd();  // waits out the countdown
  EXPECT_EQ(fuel.granted, 1);
  EXPECT_EQ(reward.granted, 0);
  // The reward has to come first: a page that leaves on close would otherwise miss its grant.
  EXPECT_EQ(fuel.order, (std::vector<std::string>{"reward", "closed"}));
  EXPECT_EQ(reward.closed, 1);
  EXPECT_TRUE(BannerVisible(BannerPlacement::TOP));
  EXPECT_FALSE(facade->IsRewardedAvailable(RewardPlacement::REGULAR));  // nothing reloads after close

  bool logged = false;
  for (const auto& line : AnalyticsLines()) {
    // The logged type is "Reward_" followed by the tag of the page that asked.
    logged = logged || (line["name"] == "reward_earned" && line["params"]["Reward_Type"] == "Reward_out-of-fuel");
  }
  EXPECT_TRUE(logged);
}

TEST_F(AdManagerTest, ARewardWithoutListenersIsStillLoggedWithTheStoredTag) {
  StartAds();
  // Called directly, with no listener and no tag stored by a show. The facade writes the log line
  // itself, so it does not depend on a page being there.
  facade->OnRewardedAdRewarded();
  const auto lines = AnalyticsLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back()["name"], "reward_earned");
  EXPECT_EQ(lines.back()["params"]["Reward_Type"], "Reward_");
}

TEST_F(AdManagerTest, NoFillReachesTheListenersAndTheInterstitialPageGoesOn) {
  // A fill of 0 makes the loads fail, including those at start-up.
  StartAds({.fill = 0.0, .latencySeconds = 0.5});
  std::vector<std::string> failures;
  AdManager::OnRewardedLoadFailedEvent.Add(this, [&](std::string reason) { failures.push_back(reason); });
  facade->RequestRewardAd(RewardPlacement::REGULAR);
  world->RunFor(0.6);
  EXPECT_EQ(failures, std::vector<std::string>{"No fill."});
  EXPECT_FALSE(facade->IsRewardedAvailable(RewardPlacement::REGULAR));

  CountCloses();
  // The LAUNCH load failed too, so there is nothing to show and the close must come at once.
  facade->ShowInterstitial(InterstialPlacement::LAUNCH);
  EXPECT_EQ(closes, 1);
  int failed = 0;
  // Counts the analytics lines that carry a "Failed" parameter; the rewarded failure above adds
  // none.
  for (const auto& line : AnalyticsLines()) failed += line["params"].contains("Failed") ? 1 : 0;
  EXPECT_EQ(failed, 3);  // the three start-up loads
}

TEST_F(AdManagerTest, ARewardedAdThatFailsToShowIsOnlyLogged) {
  // Loads succeed here but shows fail, so the page gets as far as asking for the ad.
  StartAds({.latencySeconds = 0.5, .showFail = 1.0});
  int shown = 0;
  AdManager::OnRewardedShownEvent.Add(this, [&] { ++shown; });
  RewardedPage page{"out-of-time"};
  page.Listen(true);
  engine::log::TakeCaptured();
  facade->RequestRewardAd(RewardPlacement::REGULAR);
  world->RunFor(1.0);
  EXPECT_EQ(Network().Showing(), nullptr);
  EXPECT_EQ(shown, 0);
  // A failed show raises neither the shown nor the closed event, so a page hears nothing more
  // after its request.
  EXPECT_EQ(page.closed, 0);
  EXPECT_NE(engine::log::TakeCaptured().find("HandleRewardedAdFailedToShow"), std::string::npos);
}

// Records each operation reached through the adapter type's table, with its placement.
class RecordingAdapter : public GoogleMobileAdsManager {
 public:
  std::vector<std::string> calls;
  // What both availability questions return, set by the test.
  bool answer = false;

  void InitializeAdNetwork() override { calls.push_back("InitializeAdNetwork"); }
  void ShowBanner(BannerPlacement placement) override { Record("ShowBanner", placement); }
  void HideBanner(BannerPlacement placement) override { Record("HideBanner", placement); }
  void HideAllBanners() override { calls.push_back("HideAllBanners"); }
  bool IsInterstitialAvailable(InterstialPlacement placement) override {
    Record("IsInterstitialAvailable", placement);
    return answer;
  }
  void RequestInterstitial(InterstialPlacement placement) override { Record("RequestInterstitial", placement); }
  void ShowInterstitial(InterstialPlacement placement) override { Record("ShowInterstitial", placement); }
  bool IsRewardedAvailable(RewardPlacement placement) override {
    Record("IsRewardedAvailable", placement);
    return answer;
  }
  void RequestRewarded(RewardPlacement placement) override { Record("RequestRewarded", placement); }
  void ShowRewarded(RewardPlacement placement) override { Record("ShowRewarded", placement); }

 private:
  // Adds the operation's name and the placement as a number, so ShowBanner for RECTANGLE becomes
  // "ShowBanner 1". Operations without a placement add their name alone.
  template <class Placement>
  void Record(const char* name, Placement placement) {
    calls.push_back(std::string(name) + " " + std::to_string(static_cast<int>(placement)));
  }
};

// Each facade request reaches, through the adapter type's table, the adapter operation of its
// name with the placement it was given; the two availability answers come back as they are.
TEST_F(AdManagerTest, EachRequestReachesTheAdapterOperationOfItsNameWithThePlacement) {
  StartAds({.latencySeconds = 0.5}, /*loadAds=*/false);
  RecordingAdapter& recorder = world->CreateObject("Recorder").AddComponent<RecordingAdapter>();
  // Only the adapter object is swapped; the table stays the one made for GoogleMobileAdsManager.
  // Its entries have to reach the overrides of a derived class, which is what the recorder makes
  // visible.
  facade->adBehaviour = &recorder;
  ASSERT_EQ(facade->adComponentType, &Adapt().Operations());  // the type's own table

  struct Case {
    std::function<void()> request;
    const char* reached;
  };
  // The placements used are nonzero, so one that got lost and fell back to 0 would be noticed. For
  // rewarded ads the facade's method names differ from the operation names they reach.
  const std::vector<Case> cases = {
      {[&] { facade->InitializeAdNetwork(); }, "InitializeAdNetwork"},
      {[&] { facade->ShowBanner(BannerPlacement::RECTANGLE); }, "ShowBanner 1"},
      {[&] { facade->HideBanner(BannerPlacement::RECTANGLE); }, "HideBanner 1"},
      {[&] { facade->HideAllBanners(); }, "HideAllBanners"},
      {[&] { facade->RequestInterstitial(InterstialPlacement::LEVEL_PAUSE); }, "RequestInterstitial 3"},
      {[&] { facade->ShowInterstitial(InterstialPlacement::EXIT); }, "ShowInterstitial 4"},
      {[&] { facade->RequestRewardAd(RewardPlacement::SPIN_REWARD); }, "RequestRewarded 1"},
      {[&] { facade->ShowRewardedWithTag("reward-page", RewardPlacement::SPIN_REWARD); }, "ShowRewarded 1"},
  };
  for (const Case& c : cases) {
    recorder.calls.clear();
    c.request();
    // Comparing the whole list also rules out extra calls to the adapter.
    EXPECT_EQ(recorder.calls, std::vector<std::string>{c.reached});
  }
  // Tries both answers, so a facade that returned a fixed value would fail.
  for (bool answer : {true, false}) {
    recorder.answer = answer;
    recorder.calls.clear();
    EXPECT_EQ(facade->IsInterstitialAvailable(InterstialPlacement::OTHER), answer);
    EXPECT_EQ(facade->IsRewardedAvailable(RewardPlacement::SPIN_REWARD), answer);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"IsInterstitialAvailable 5", "IsRewardedAvailable 1"}));
  }
  const AdOperationTable& table = Adapt().Operations();
  EXPECT_EQ(table.Find("showbanner"), nullptr);  // exact names only
}

TEST_F(AdManagerTest, HidingOneBannerThroughTheFacadeLeavesTheOther) {
  StartAds();
  facade->ShowBanner(BannerPlacement::TOP);
  facade->ShowBanner(BannerPlacement::RECTANGLE);
  facade->HideBanner(BannerPlacement::RECTANGLE);
  EXPECT_FALSE(BannerVisible(BannerPlacement::RECTANGLE));
  EXPECT_TRUE(BannerVisible(BannerPlacement::TOP));
  facade->HideBanner(BannerPlacement::TOP);
  EXPECT_FALSE(BannerVisible(BannerPlacement::TOP));
  // Hiding does not use the banner up: it is visible again within the same call, with no time run
  // in between.
  facade->ShowBanner(BannerPlacement::RECTANGLE);
  EXPECT_TRUE(BannerVisible(BannerPlacement::RECTANGLE));
}

TEST_F(AdManagerTest, InterstitialLoadsAndLoadFailuresReachTheirEvents) {
  StartAds({.latencySeconds = 0.5}, /*loadAds=*/false);
  int loaded = 0;
  std::vector<std::string> failures;
  // Added before the start-up loads begin, which is why StartAds was told not to run them.
  AdManager::OnInterstitialLoadedEvent.Add(this, [&] { ++loaded; });
  AdManager::OnInterstitialLoadFailedEvent.Add(this, [&](std::string reason) { failures.push_back(reason); });
  // 2.1 s for the loads to begin and 0.6 s to outlast their latency.
  world->RunFor(2.1 + 0.6);
  EXPECT_EQ(loaded, 3);  // launch, exit and level selection
  EXPECT_TRUE(failures.empty());

  // Changes the network for later requests; the three ads already loaded are not affected.
  Network().SetBehaviour({.fill = 0.0, .latencySeconds = 0.5});
  facade->RequestInterstitial(InterstialPlacement::LEVEL_PAUSE);
  world->RunFor(0.6);
  EXPECT_EQ(loaded, 3);
  EXPECT_EQ(failures, std::vector<std::string>{"No fill."});
}

}  // namespace

namespace {

// The adapter's slots taken over by another run (a replay): what was loaded is loaded there,
// what was shown is shown, a load under way answers at its moment with its fill, and the
// answers reach the new adapter.
TEST_F(AdManagerTest, SlotsTakenOverByAnotherRunAnswerAsTheyWould) {
  StartAds({.fill = 1.0, .latencySeconds = 0.5});
  facade->ShowBanner(BannerPlacement::RECTANGLE);
  facade->RequestInterstitial(InterstialPlacement::LEVEL_PAUSE);
  // 0.2 s into a latency of 0.5 s, so LEVEL_PAUSE is captured with its load still under way.
  world->RunFor(0.2);
  const GoogleMobileAdsManager::SlotsState slots = Adapt().CaptureSlots();
  // Saved together with the slots because answerDue is a point in world time and means nothing on
  // another clock.
  const engine::World::TimeState clock = world->SavedTime();
  ASSERT_TRUE(slots.interstitials[static_cast<std::size_t>(InterstialPlacement::LEVEL_PAUSE)]);
  const double due = slots.interstitials[static_cast<std::size_t>(InterstialPlacement::LEVEL_PAUSE)]->answerDue;
  // No rewarded ad was requested, so an empty slot has to survive the move as well.
  EXPECT_FALSE(slots.rewarded[0]);

  // Handlers go first, then the world, then the services. From here on the captured slots must
  // stand by themselves, as the adapter they came from is gone.
  testing_support::ClearAdEvents();
  world.reset();
  engine::Services::Shutdown();
  // With no fill and a 3 s latency, this network could not produce the answers expected below, so
  // they can only come from the restored slots.
  StartAds({.fill = 0.0, .latencySeconds = 3.0});  // this network would fill nothing
  // Done before the slots are restored, so their due times refer to the right clock.
  ASSERT_TRUE(world->RestoreTime(clock));
  Adapt().RestoreSlots(slots);
  EXPECT_TRUE(BannerVisible(BannerPlacement::RECTANGLE));
  EXPECT_TRUE(facade->IsInterstitialAvailable(InterstialPlacement::LAUNCH));
  // Still under way: it must be neither ready early nor dropped.
  EXPECT_FALSE(facade->IsInterstitialAvailable(InterstialPlacement::LEVEL_PAUSE));
  EXPECT_EQ(Adapt().rewardedAds[0], nullptr);
  int loaded = 0;
  // Added after the restore, so it counts only the answer still to come and not the ads that were
  // already loaded.
  AdManager::OnInterstitialLoadedEvent.Add(this, [&] { ++loaded; });
  while (world->Time() + 1.0 / 60.0 < due) world->Tick();
  // The loop stops within one frame of 1/60 s before the due time, so no answer may have arrived.
  // If due were 10.0, it would stop at about 9.983, and the two frames below would carry the clock
  // past it.
  EXPECT_EQ(loaded, 0);
  world->RunFrames(2);
  EXPECT_EQ(loaded, 1);
  // Filled as the first run's network would have done, although the new one has a fill of 0.
  EXPECT_TRUE(facade->IsInterstitialAvailable(InterstialPlacement::LEVEL_PAUSE));
}

}  // namespace
