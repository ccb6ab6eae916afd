/*
 * Exercises the house ad network without a world or a view: loading, showing, closing, rewards,
 * banners, snapshots, and the parsing of its settings and creatives. The fixture drains one queue
 * at 60 steps a second, and the callbacks it attaches append to a list, so a test can compare the
 * order of events. Network comes first, then Record before LoadAd, then Step, because a load
 * answers during a later drain.
 */
#include "engine/services/ads/HouseAdNetwork.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Drives the network's queue like the frame loop does, recording every callback.
class HouseAdNetworkTest : public ::testing::Test {
 protected:
  // Replaces the network of an earlier call, so a reference returned before is dead afterwards.
  // The queue and the clock carry over to the new one.
  HouseAdNetwork& Network(AdNetworkBehaviour behaviour = {}, std::uint64_t seed = 1) {
    network_ = std::make_unique<HouseAdNetwork>(behaviour, seed, AdCreatives::Fallback(), queue_);
    return *network_;
  }
  // Adding 0.5 before the cut rounds to the nearest frame: 0.02 seconds is 1.2 frames and gives 1,
  // 0.5 seconds gives 30. The clock moves on before each drain.
  void Step(double seconds) {
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) queue_.Drain(now_ += 1.0 / 60.0);
  }
  // The name prefix lets one list show the order of events across several ads. The callbacks keep
  // a copy of the name but reach the fixture through this, so they must not run once it is gone.
  template <class A>
  void Record(A& ad, const std::string& name) {
    ad.OnAdLoaded = [this, name] { events_.push_back(name + ":loaded"); };
    ad.OnAdFailedToLoad = [this, name](const AdError& error) {
      events_.push_back(name + ":failed");
      lastError_ = error;
    };
    // Discarded at compile time for banners, so their type need not have these callbacks.
    if constexpr (!std::is_same_v<A, BannerView>) {
      ad.OnAdOpening = [this, name] { events_.push_back(name + ":opening"); };
      ad.OnAdClosed = [this, name] { events_.push_back(name + ":closed"); };
    }
    if constexpr (std::is_same_v<A, RewardedAd>) {
      ad.OnAdFailedToShow = [this, name](const AdError& error) {
        events_.push_back(name + ":failed-to-show");
        lastError_ = error;
      };
      ad.OnUserEarnedReward = [this, name](const Reward&) { events_.push_back(name + ":reward"); };
    }
  }
  static AdRequest Request() { return AdRequest::Builder().AddKeyword("game").Build(); }

  // Declared before network_, which works on it, so that the network is destroyed first.
  MainThreadQueue queue_;
  double now_ = 0.0;
  std::unique_ptr<HouseAdNetwork> network_;
  std::vector<std::string> events_;
  AdError lastError_;
};

TEST_F(HouseAdNetworkTest, LoadsFillAfterTheLatencyAndNeverInsideTheCall) {
  // The first 30 frames stay short of the 1 second latency; the next 36 bring the clock to 1.1
  // seconds, past the answer.
  HouseAdNetwork& network = Network({.fill = 1.0, .latencySeconds = 1.0});
  auto ad = network.CreateInterstitialAd("unit");
  Record(*ad, "i");
  ad->LoadAd(Request());
  EXPECT_TRUE(events_.empty());
  Step(0.5);
  EXPECT_FALSE(ad->IsLoaded());
  Step(0.6);
  EXPECT_EQ(events_, (std::vector<std::string>{"i:loaded"}));
  EXPECT_TRUE(ad->IsLoaded());
  ASSERT_NE(ad->Creative(), nullptr);
  EXPECT_EQ(ad->Creative()->format, AdFormat::Interstitial);
}

TEST_F(HouseAdNetworkTest, NoFillReportsAnErrorWithMessageAndResponse) {
  HouseAdNetwork& network = Network({.fill = 0.0, .latencySeconds = 0.2});
  auto ad = network.CreateRewardedAd("unit-r");
  Record(*ad, "r");
  ad->LoadAd(Request());
  Step(0.3);
  EXPECT_EQ(events_, (std::vector<std::string>{"r:failed"}));
  EXPECT_FALSE(ad->IsLoaded());
  EXPECT_EQ(lastError_.GetMessage(), "No fill.");
  EXPECT_NE(lastError_.ToString().find("No fill."), std::string::npos);
  EXPECT_NE(lastError_.GetResponseInfo().ToString().find("unit-r"), std::string::npos);
}

TEST_F(HouseAdNetworkTest, TheSameSeedGivesTheSameFills) {
  // Gives one character for each of 32 loads, 1 for filled and 0 for not. The network is built
  // anew from the seed, while the clock has moved on by the second call, so the pattern must
  // depend on the seed and not on the time.
  auto fills = [&](std::uint64_t seed) {
    HouseAdNetwork& network = Network({.fill = 0.5, .latencySeconds = 0.0}, seed);
    std::vector<std::shared_ptr<InterstitialAd>> ads;
    for (int i = 0; i < 32; ++i) {
      ads.push_back(network.CreateInterstitialAd("u"));
      ads.back()->LoadAd(Request());
    }
    Step(0.1);
    std::string pattern;
    for (auto& ad : ads) pattern += ad->IsLoaded() ? '1' : '0';
    return pattern;
  };
  const std::string first = fills(42);
  EXPECT_EQ(fills(42), first);
  // A network that filled all loads, or none, would also repeat itself, so both outcomes must
  // appear.
  EXPECT_NE(first.find('1'), std::string::npos);
  EXPECT_NE(first.find('0'), std::string::npos);
}

TEST_F(HouseAdNetworkTest, InterstitialShowsOnceAndClosesOnlyAfterItsWait) {
  HouseAdNetwork& network = Network({.latencySeconds = 0.1, .interstitialCloseDelay = 2.0});
  auto ad = network.CreateInterstitialAd("u");
  Record(*ad, "i");
  ad->LoadAd(Request());
  Step(0.2);
  ad->Show();
  EXPECT_EQ(network.Showing(), ad);
  // Show uses up the load at once; the ad would need a new LoadAd before it could be shown again.
  EXPECT_FALSE(ad->IsLoaded());  // used up
  EXPECT_FALSE(network.CloseShowing());
  // With a delay of 2 seconds, closing is refused at 1.0 and works at 2.1.
  Step(1.0);
  EXPECT_FALSE(network.CloseShowing());
  EXPECT_GT(ad->SecondsUntilClosable(), 0.0);
  Step(1.1);
  EXPECT_TRUE(network.CloseShowing());
  EXPECT_EQ(network.Showing(), nullptr);
  Step(0.1);
  // The two refused attempts leave no event, so closed stands here once.
  EXPECT_EQ(events_, (std::vector<std::string>{"i:loaded", "i:opening", "i:closed"}));
  ad->Show();  // not loaded any more: nothing
  EXPECT_EQ(network.Showing(), nullptr);
}

TEST_F(HouseAdNetworkTest, RewardedCountsDownReportsTheRewardThenCanClose) {
  // The ad runs for 5 seconds: at 4.0 it cannot be closed and opening is still the last event, at
  // 5.1 the reward has come and closing works.
  HouseAdNetwork& network = Network({.latencySeconds = 0.1, .rewardedDuration = 5.0});
  auto ad = network.CreateRewardedAd("u");
  Record(*ad, "r");
  ad->LoadAd(Request());
  Step(0.2);
  ad->Show();
  Step(4.0);
  EXPECT_FALSE(network.CloseShowing());
  EXPECT_EQ(events_.back(), "r:opening");
  Step(1.1);
  EXPECT_EQ(events_.back(), "r:reward");
  EXPECT_TRUE(network.CloseShowing());
  Step(0.1);
  EXPECT_EQ(events_, (std::vector<std::string>{"r:loaded", "r:opening", "r:reward", "r:closed"}));
}

TEST_F(HouseAdNetworkTest, RewardedFailsToShowWhenNotLoadedOrByChance) {
  // With showFail at 1 even a loaded ad fails to show. The first ad fails because it has no load,
  // the second by chance, and both end in the same callback.
  HouseAdNetwork& network = Network({.latencySeconds = 0.1, .showFail = 1.0});
  auto notLoaded = network.CreateRewardedAd("u");
  Record(*notLoaded, "a");
  notLoaded->Show();
  Step(0.1);
  EXPECT_EQ(events_, (std::vector<std::string>{"a:failed-to-show"}));

  events_.clear();
  auto unlucky = network.CreateRewardedAd("u");
  Record(*unlucky, "b");
  unlucky->LoadAd(Request());
  Step(0.2);
  unlucky->Show();
  Step(0.1);
  EXPECT_EQ(events_, (std::vector<std::string>{"b:loaded", "b:failed-to-show"}));
  EXPECT_EQ(network.Showing(), nullptr);
  EXPECT_EQ(lastError_.GetMessage(), "The ad failed to show.");
}

TEST_F(HouseAdNetworkTest, OnlyOneFullScreenAdAtATime) {
  HouseAdNetwork& network = Network({.latencySeconds = 0.0});
  auto first = network.CreateInterstitialAd("u");
  auto second = network.CreateRewardedAd("u");
  Record(*second, "r");
  first->LoadAd(Request());
  second->LoadAd(Request());
  Step(0.1);
  first->Show();
  // The first ad holds the screen, so this one is refused. A refusal does not use up the load,
  // unlike a successful Show.
  second->Show();
  Step(0.1);
  EXPECT_EQ(network.Showing(), first);
  EXPECT_EQ(events_.back(), "r:failed-to-show");
  EXPECT_TRUE(second->IsLoaded());  // it may still show later
}

TEST_F(HouseAdNetworkTest, BannersShowWhereTheyBelongAndADestroyedOneNeverReturns) {
  // A banner is visible once it is both shown and filled, in either order: top is shown first and
  // filled later, rect the other way round.
  HouseAdNetwork& network = Network({.latencySeconds = 0.1});
  auto top = network.CreateBannerView("top", AdSize::Banner(), AdPosition::Top);
  auto rect = network.CreateBannerView("rect", AdSize::MediumRectangle(), AdPosition::BottomLeft);
  top->LoadAd(Request());
  rect->LoadAd(Request());
  top->Show();
  EXPECT_TRUE(network.VisibleBanners().empty());  // shown but not filled yet
  Step(0.2);
  ASSERT_EQ(network.VisibleBanners().size(), 1u);
  EXPECT_EQ(network.VisibleBanners()[0]->Creative()->format, AdFormat::Banner);
  rect->Show();
  EXPECT_EQ(network.VisibleBanners().size(), 2u);
  // Destroy is final: the calls after it are ignored, and the step is longer than the latency, so
  // a load would have had time to answer.
  rect->Destroy();
  rect->Show();
  rect->LoadAd(Request());
  Step(0.2);
  ASSERT_EQ(network.VisibleBanners().size(), 1u);
  EXPECT_EQ(network.VisibleBanners()[0], top);
}

TEST_F(HouseAdNetworkTest, InitializeReportsEveryAdapterOnTheQueue) {
  HouseAdNetwork& network = Network();
  InitializationStatus status;
  // The callback writes to status by reference, so status must live until the drain. The step of
  // 0.02 below is exactly one frame.
  network.Initialize([&](const InitializationStatus& s) { status = s; });
  EXPECT_TRUE(status.empty());
  Step(0.02);
  ASSERT_EQ(status.size(), 1u);
  EXPECT_EQ(status.begin()->second.initializationState, AdapterState::Ready);
  EXPECT_TRUE(network.IsInitialized());
}

TEST(ParseAdNetworkBehaviour, ReadsTheSettingsAndNamesWhatIsWrong) {
  const Result<AdNetworkBehaviour> parsed = ParseAdNetworkBehaviour("fill=0.25,latency=3,show-fail=1");
  ASSERT_TRUE(parsed) << parsed.Error();
  EXPECT_DOUBLE_EQ(parsed->fill, 0.25);
  EXPECT_DOUBLE_EQ(parsed->latencySeconds, 3.0);
  EXPECT_DOUBLE_EQ(parsed->showFail, 1.0);
  EXPECT_DOUBLE_EQ(ParseAdNetworkBehaviour("latency=0")->fill, 1.0);  // others keep defaults

  // Each text must be refused with an error that holds the fragment beside it. The nan row matters
  // because common number parsers accept that word, and comparisons with NaN are false, so a plain
  // check for too small or too large lets it through.
  const struct {
    const char* text;
    const char* message;
  } bad[] = {
      {"", "expected"},
      {"fill", "NAME=VALUE"},
      {"fill=x", "fill: 'x' is not a number"},
      {"fill=1.5", "fill"},
      {"show-fail=-0.1", "show-fail"},
      {"latency=-1", "latency"},
      {"speed=2", "unknown setting 'speed'"},
      {"fill=nan", "not a number"},
  };
  for (const auto& c : bad) {
    const Result<AdNetworkBehaviour> refused = ParseAdNetworkBehaviour(c.text);
    EXPECT_FALSE(refused) << c.text;
    EXPECT_NE(refused.Error().find(c.message), std::string::npos) << c.text << " -> " << refused.Error();
  }
}

TEST(AdCreatives, TheShippedCreativesCarryTheirDesign) {
  // Reads the file in the source tree, whose root is fixed at build time. The parser accepts
  // creatives without a picture, brand or action, so a field dropped from that file is caught
  // here.
  const Result<AdCreatives> shipped =
      AdCreatives::Load(std::filesystem::path(TAXISHIFT_SOURCE_DIR) / "content" / "ads" / "HouseAdCreatives.json");
  ASSERT_TRUE(shipped) << shipped.Error();
  // For the colours, the differences of the three channels are added up and must pass 0.5: 0.4,
  // 0.1 and 0.05 are enough together.
  for (const AdCreative& creative : shipped->All()) {
    EXPECT_FALSE(creative.picture.empty()) << creative.id;
    EXPECT_FALSE(creative.brand.empty()) << creative.id;
    EXPECT_FALSE(creative.callToAction.empty()) << creative.id;
    // The button stands out from the background it is on.
    EXPECT_GT(std::abs(creative.accent[0] - creative.background[0]) +
                  std::abs(creative.accent[1] - creative.background[1]) +
                  std::abs(creative.accent[2] - creative.background[2]),
              0.5f)
        << creative.id;
  }
  // Without the accent, the button takes the foreground colour.
  const Result<AdCreatives> plain = AdCreatives::Parse(
      R"({"creatives": [{"id": "a", "format": "banner", "headline": "h", "background": "#000000", "foreground": "#ff8000"},
                        {"id": "b", "format": "rectangle", "headline": "h", "background": "#000000", "foreground": "#ffffff"},
                        {"id": "c", "format": "interstitial", "headline": "h", "background": "#000000", "foreground": "#ffffff"},
                        {"id": "d", "format": "rewarded", "headline": "h", "background": "#000000", "foreground": "#ffffff"}]})",
      "plain.json");
  ASSERT_TRUE(plain) << plain.Error();
  EXPECT_EQ(plain->All()[0].accent, plain->All()[0].foreground);
  EXPECT_TRUE(plain->All()[0].picture.empty());
}

TEST(AdCreatives, ValidationNamesTheFileAndTheField) {
  // Several rows list just a banner, yet those with a bad field expect that field to be named:
  // fields are checked before the list is searched for a missing format.
  const struct {
    const char* json;
    const char* message;
  } cases[] = {
      {"{", "ads.json: not valid JSON"},
      {R"({"creatives": {}})", "'creatives'"},
      {R"({"creatives": [{"format": "banner"}]})", "creatives[0].id"},
      {R"({"creatives": [{"id": "a", "format": "popup", "headline": "h"}]})", "creatives[0].format 'popup'"},
      {R"({"creatives": [{"id": "a", "format": "banner", "headline": "h", "background": "red", "foreground": "#ffffff"}]})",
       "creatives[0].background"},
      {R"({"creatives": [{"id": "a", "format": "banner", "headline": "h", "background": "#000000", "foreground": "#ffffff"}]})",
       "no creative has format 'rectangle'"},
      {R"({"creatives": [{"id": "a", "format": "banner", "headline": "h", "background": "#000000", "foreground": "#ffffff",
                          "accent": "orange"}]})",
       "creatives[0].accent is not a colour"},
      {R"({"creatives": [{"id": "a", "format": "banner", "headline": "h", "background": "#000000", "foreground": "#ffffff",
                          "picture": 3}]})",
       "creatives[0].picture is not a non-empty text"},
  };
  for (const auto& c : cases) {
    const Result<AdCreatives> refused = AdCreatives::Parse(c.json, "ads.json");
    EXPECT_FALSE(refused) << c.json;
    EXPECT_NE(refused.Error().find(c.message), std::string::npos) << refused.Error();
    // With position 0, rfind can match at the start alone, so the error must begin with the file
    // name.
    EXPECT_EQ(refused.Error().rfind("ads.json: ", 0), 0u) << refused.Error();
  }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A run taken up in another process: the ads' states come over, and a load under way answers
// there at the moment and with the fill it would have had.
TEST_F(HouseAdNetworkTest, ASnapshotTakesAdsOverToAnotherNetwork) {
  // Two ads fill by 1.1 seconds. The third load starts there and is due at about 2.1, so the
  // snapshots, taken at 1.5, catch it under way.
  HouseAdNetwork& first = Network({.fill = 1.0, .latencySeconds = 1.0}, 7);
  auto loaded = first.CreateInterstitialAd("loaded");
  auto loading = first.CreateRewardedAd("loading");
  auto banner = first.CreateBannerView("banner", AdSize::Banner(), AdPosition::Top);
  loaded->LoadAd(Request());
  banner->LoadAd(Request());
  Step(1.1);
  banner->Show();
  loading->LoadAd(Request());
  Step(0.4);
  const AdSnapshot loadedState = first.Snapshot(*loaded);
  const AdSnapshot loadingState = first.Snapshot(*loading);
  const AdSnapshot bannerState = first.Snapshot(*banner);
  EXPECT_TRUE(loadedState.loaded);
  EXPECT_TRUE(loadingState.loading);
  EXPECT_TRUE(bannerState.visible);

  MainThreadQueue otherQueue;
  // Left to itself this network would fill nothing and take 9 seconds, so what the copies get
  // right must come from the snapshots.
  HouseAdNetwork second({.fill = 0.0, .latencySeconds = 9.0}, 99, AdCreatives::Fallback(), otherQueue);
  auto loadedCopy = second.CreateInterstitialAd("loaded");
  auto loadingCopy = second.CreateRewardedAd("loading");
  auto bannerCopy = second.CreateBannerView("banner", AdSize::Banner(), AdPosition::Top);
  second.Restore(loadedCopy, loadedState);
  second.Restore(loadingCopy, loadingState);
  second.Restore(bannerCopy, bannerState);
  EXPECT_TRUE(loadedCopy->IsLoaded());
  ASSERT_NE(loadedCopy->Creative(), nullptr);
  EXPECT_EQ(loadedCopy->Creative()->id, loaded->Creative()->id);
  EXPECT_EQ(second.VisibleBanners().size(), 1u);
  EXPECT_TRUE(loadingCopy->IsLoading());

  Step(1.0);  // the first network's load answers
  ASSERT_TRUE(loading->IsLoaded());
  bool answered = false;
  loadingCopy->OnAdLoaded = [&] { answered = true; };
  // The clock starts at the time of the snapshots, because answerDue is a point on that clock and
  // not a remaining wait. The answer must come at the first step that reaches answerDue, hence the
  // window of one frame below; the limit of 3 ends the loop if none comes.
  double t = 1.5;
  while (!answered && t < 3.0) otherQueue.Drain(t += 1.0 / 60.0);
  EXPECT_TRUE(answered);  // it fills, though this network never would
  EXPECT_GE(t, loadingState.answerDue);
  EXPECT_LT(t, loadingState.answerDue + 1.0 / 60.0);
  // The choice of creative travels with the pending load, so both networks end up with the same
  // one.
  EXPECT_EQ(loadingCopy->Creative()->id, loading->Creative()->id);
}

}  // namespace
}  // namespace engine
