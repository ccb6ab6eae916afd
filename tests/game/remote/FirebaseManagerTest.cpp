/*
 * Runs the remote configuration manager through its start-up and its getters: against a loopback
 * endpoint, offline, with no endpoint set, and with a client that reports itself unusable.
 * Start-up tests configure the services, create the manager, step frames until it is done, then
 * compare the recorded signals, the captured log and the values read. Getter tests skip that
 * start-up and put their values in as defaults. The completion signal is static, so listeners are
 * shared by all tests in the process and have to be removed after each one.
 */
#include "game/remote/FirebaseManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <thread>

#include "engine/services/remote/RemoteConfigClient.h"
#include "game/core/Constants.h"
#include "tests/game/remote/Endpoint.h"
#include "tests/game/remote/ServicesWorld.h"

namespace {

using Velmora::Constants;

class FirebaseManagerTest : public testing_support::ServicesWorld {
 protected:
  // The listener added by StartManager captures this fixture, while the action it is added to is
  // static. Left in place, it would be called by a later test's manager and write into a destroyed
  // fixture.
  void TearDown() override {
    FirebaseManager::ActionFetchCompleted.Clear();
    ServicesWorld::TearDown();
  }

  // Starts the manager as the start-up scene does and records every signal.
  FirebaseManager& StartManager(bool isDevelopment = true) {
    // The listener is added before the manager is created, so even a signal raised in its first
    // frame is recorded. Value and thread are stored together, so signals[i] and signalThreads[i]
    // describe the same call.
    FirebaseManager::ActionFetchCompleted.Add(this, [this](bool value) {
      signals.push_back(value);
      signalThreads.push_back(std::this_thread::get_id());
    });
    FirebaseManager& manager = world->CreateObject("FirebaseManager").AddComponent<FirebaseManager>();
    manager.isDevelopment = isDevelopment;
    return manager;
  }

  // Needs both flags, so it suits only start-ups that initialise the client. With an unavailable
  // dependency isFirebaseInitialized stays false, and RunUntil would go through its 20000 frames,
  // at least 10 s of sleeping, and fail. That test steps its frames itself.
  void RunStartUp(FirebaseManager& manager) {
    RunUntil([&] { return manager.IsStartupDone() && manager.isFirebaseInitialized; });
    world->RunFrames(2);  // main-thread continuations
  }

  // Replaces the defaults, to set remote values for a getter test.
  static void SetValues(const std::vector<std::pair<std::string, std::string>>& values) {
    // Each value goes in as text, never as an integer, so the integer getter has to parse it.
    std::vector<std::pair<std::string, engine::ConfigDefault>> defaults;
    for (const auto& [key, value] : values) defaults.emplace_back(key, value);
    engine::Services::RemoteConfig().SetDefaults(defaults);
  }

  std::vector<bool> signals;
  std::vector<std::thread::id> signalThreads;
};

TEST_F(FirebaseManagerTest, OnlyTheExactTextTrueIsTrue) {
  Start();
  FirebaseManager& manager = *FirebaseManager::Instance();
  SetValues({{"a", "true"}, {"b", "True"}, {"c", " true"}, {"d", "TRUE"}, {"e", "false"}, {"f", "1"}, {"g", ""}});
  EXPECT_TRUE(manager.IsFirebaseValueTrue("a"));
  // Case and spaces count: "True", " true" and "1" all read as false. A key that was never set is
  // false as well, and its value is the empty text.
  for (const char* key : {"b", "c", "d", "e", "f", "g", "absent"})
    EXPECT_FALSE(manager.IsFirebaseValueTrue(key)) << key;
  EXPECT_EQ(manager.GetFirebaseValue("absent"), "");
}

TEST_F(FirebaseManagerTest, IntegerValuesParseOrFallBack) {
  Start();
  FirebaseManager& manager = *FirebaseManager::Instance();
  struct Case {
    const char* text;
    int expected;
    bool logsWhy;
  };
  // White space around the number is accepted, inside it is not: "\t-3\n" gives -3 and "4 2" falls
  // back to 7. 2147483647 is the largest value taken, and one more falls back instead of wrapping.
  // An empty text falls back silently, whereas a single space counts as a value that does not
  // parse and is logged.
  const Case cases[] = {
      {"", 7, false},
      {"42", 42, false},
      {" 42 ", 42, false},
      {"\t-3\n", -3, false},
      {"+5", 5, false},
      {"-2147483648", INT_MIN, false},
      {"2147483647", INT_MAX, false},
      {"2147483648", 7, true},
      {"-2147483649", 7, true},
      {"1.5", 7, true},
      {"abc", 7, true},
      {"4 2", 7, true},
      {"+-1", 7, true},
      {" ", 7, true},
      {"99999999999999999999", 7, true},
  };
  for (const Case& c : cases) {
    SetValues({{"key", c.text}});
    // Discards what was logged so far, so the search below sees only this case's messages.
    engine::log::TakeCaptured();
    EXPECT_EQ(manager.GetFirebaseIntValue("key", 7), c.expected) << "'" << c.text << "'";
    // A value that does not parse is reported with its key and text as they are.
    const std::string why = "remote value of 'key' is not a whole 32-bit number: '" + std::string(c.text) + "'";
    EXPECT_EQ(engine::log::TakeCaptured().find(why) != std::string::npos, c.logsWhy) << "'" << c.text << "'";
  }
  // A missing key takes the fallback too, which is 1 when the caller passes none.
  EXPECT_EQ(manager.GetFirebaseIntValue("absent"), 1);  // the default fallback
}

TEST_F(FirebaseManagerTest, OnFetchWithoutListenersOnlySetsTheFlag) {
  Start();
  FirebaseManager& manager = *FirebaseManager::Instance();
  // Checked first, so that the true below can only come from the OnFetch call.
  EXPECT_FALSE(manager.isFetchCompleted);
  manager.OnFetch();
  EXPECT_TRUE(manager.isFetchCompleted);
}

// The endpoint offers "false" for showInterstitial while the default is "true", so reading true
// below shows that the answer was not used.
TEST_F(FirebaseManagerTest, StartWithoutNetworkSignalsOnceAndReadsTheDefaults) {
  testing_support::Endpoint endpoint(200, R"({"showInterstitial": "false"})");
  engine::ServicesOptions options;
  options.remoteConfigUrl = endpoint.url;
  Start(options);
  // SetUp overrides reachability to a local network. The offline switch wins over that, as the
  // zero requests below show, and has to be set before the manager starts.
  engine::Reachability::SetOffline(true);
  FirebaseManager& manager = StartManager();
  RunStartUp(manager);

  // One signal only: the second one seen in the other start-ups belongs to the outcome of a fetch,
  // and none is made here.
  EXPECT_EQ(signals, std::vector<bool>{true});
  EXPECT_EQ(endpoint.Requests(), 0);
  EXPECT_TRUE(manager.isFetchCompleted);
  EXPECT_EQ(manager.dependencyStatus, engine::DependencyStatus::Available);
  for (const char* key :
       {Constants::BANNER_GOOGLE, Constants::BANNER_REC_GOOGLE, Constants::SHOW_INTERSTITIAL,
        Constants::INTERSTITIAL_ON_LAUNCH, Constants::INTERSTITIAL_ON_EXIT, Constants::INTERSTITIAL_ON_PAUSE,
        Constants::INTERSTITIAL_ON_LEVEL_SELECTION, Constants::INTERSTITIAL_ON_LEVEL_RESULT}) {
    EXPECT_TRUE(manager.IsFirebaseValueTrue(key)) << key;
  }
  EXPECT_EQ(manager.GetFirebaseIntValue(Constants::LOGO_TIME_FREQUENCY), 3);
  EXPECT_EQ(manager.GetFirebaseIntValue(Constants::REWARD_CASH), 500);
  EXPECT_EQ(manager.GetFirebaseValue(Constants::DISABLE_RATING), "false");
  EXPECT_NE(engine::log::TakeCaptured().find("RemoteConfig configured and ready!"), std::string::npos);
}

TEST_F(FirebaseManagerTest, TheDefaultsAreTheEighteenKeysInTableOrder) {
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"bannerGoogle", "true"},
      {"bannerRecGoogle", "true"},
      {"showInterstitial", "true"},
      {"showInterstitialOnLaunch", "true"},
      {"exitflaginterstitial", "true"},
      {"interstitialonPause", "true"},
      {"interstitialOnLevelSelection", "true"},
      {"interstitialOnLevelResult", "true"},
      {"nointernetExit", "true"},
      {"splashinterstitialdelay", "3"},
      {"levelselectionadfrequency", "2"},
      {"levelcompletionadfrequency", "1"},
      {"levelfailadfrequency", "1"},
      {"ratingFrequency", "1"},
      {"disableRating", "false"},
      {"rewardDialog", "true"},
      {"directNxtLevel", "false"},
      {"rewardCash", "500"},
  };
  // Entries are compared by index, so moving a key in the table fails this test just as a changed
  // value does.
  const auto& defaults = FirebaseManager::DefaultValues();
  ASSERT_EQ(defaults.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(defaults[i].first, expected[i].first);
    const auto& value = defaults[i].second;
    // A default holds either a text or a long long, and both are turned into text here. An integer
    // 3 and the text "3" would compare equal, which is why the type is checked separately after
    // the loop.
    const std::string text = std::holds_alternative<std::string>(value) ? std::get<std::string>(value)
                                                                        : std::to_string(std::get<long long>(value));
    EXPECT_EQ(text, expected[i].second) << expected[i].first;
  }
  // Integer keys are given to the client as integers.
  EXPECT_TRUE(std::holds_alternative<long long>(defaults[9].second));
}

// The start-up against a real endpoint: the signal count, the log lines, and the value read.
struct EndpointCase {
  const char* name;
  int status;
  std::string body;
  std::string retryAfter;
  // Each of these must occur somewhere in the log; their order is not checked.
  std::vector<const char*> lines;
  // The value expected after the start-up, as text: the fetched one on success, otherwise the
  // default of 500.
  const char* rewardCash;
  // GoogleTest finds this by argument lookup and prints the case's name instead of the bytes of
  // the struct.
  friend void PrintTo(const EndpointCase& c, std::ostream* out) { *out << c.name; }
};

class FirebaseStartUpTest : public FirebaseManagerTest, public ::testing::WithParamInterface<EndpointCase> {};

TEST_P(FirebaseStartUpTest, AgainstTheEndpoint) {
  const EndpointCase& c = GetParam();
  testing_support::Endpoint endpoint(c.status, c.body, c.retryAfter);
  engine::ServicesOptions options;
  options.remoteConfigUrl = endpoint.url;
  Start(options);
  FirebaseManager& manager = StartManager();
  RunStartUp(manager);
  EXPECT_EQ(signals, (std::vector<bool>{true, true}));  // once for the ended task, once for the outcome
  // A 500 or a 429 is not tried again during the start-up.
  EXPECT_EQ(endpoint.Requests(), 1);
  const std::string log = engine::log::TakeCaptured();
  for (const char* line : c.lines) EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
  // One reason, said once.
  EXPECT_EQ(log.find("unknown reason"), std::string::npos) << log;
  // Only some outcomes log this line; a success or a throttled fetch skips the check.
  if (const std::size_t failed = log.find("Fetch failed: "); failed != std::string::npos) {
    // 14 is the length of "Fetch failed: ". With "Fetch failed: HTTP 500" the line break is 22
    // characters after the start, and 22 - 14 leaves the 8 of "HTTP 500". The first place the
    // reason occurs must then be this one, so it may not have been logged earlier.
    const std::string reason = log.substr(failed + 14, log.find('\n', failed) - failed - 14);
    EXPECT_EQ(log.find(reason), failed + 14) << "the reason is logged twice:\n" << log;
  }
  EXPECT_EQ(manager.GetFirebaseValue(Constants::REWARD_CASH), c.rewardCash);
  // A network fetch ends on a worker thread, and so does its signal.
  for (const auto& id : signalThreads) EXPECT_NE(id, std::this_thread::get_id());
}

// The last argument makes each case's name the suffix of its test, so names must be unique and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, FirebaseStartUpTest,
    ::testing::Values(
        EndpointCase{"success",
                     200,
                     R"({"rewardCash": 900, "showInterstitial": false})",
                     "",
                     {"Fetch completed successfully!", "Remote data loaded and ready (last fetch time "},
                     "900"},
        EndpointCase{"serverError", 500, "{}", "", {"Fetch encountered an error.", "Fetch failed: HTTP 500"}, "500"},
        EndpointCase{"throttled", 429, "", "60", {"Fetch encountered an error.", "Fetch throttled until "}, "500"},
        EndpointCase{"malformed",
                     200,
                     "{nope",
                     "",
                     {"Fetch encountered an error.", "Fetch failed: the answer is not valid JSON"},
                     "500"}),
    [](const ::testing::TestParamInfo<EndpointCase>& outcome) { return std::string(outcome.param.name); });

// A client that reports itself unusable: the signal comes at once, an error line names the
// status, nothing is installed or fetched, so every flag reads false and every integer its
// call-site fallback.
TEST_F(FirebaseManagerTest, AnUnavailableDependencySignalsAtOnceAndInstallsNoDefaults) {
  testing_support::Endpoint endpoint(200, R"({"rewardCash": 900})");
  engine::ServicesOptions options;
  options.remoteConfigUrl = endpoint.url;
  Start(options);
  // Comes after Start, which configures the services, and before the manager is created, so that
  // its first look at the status already finds it unusable.
  engine::Services::RemoteConfig().OverrideDependencyStatus(engine::DependencyStatus::UnavailableUpdateRequired);
  FirebaseManager& manager = StartManager();
  world->RunFrames(2);

  EXPECT_EQ(signals, std::vector<bool>{true});
  ASSERT_EQ(signalThreads.size(), 1u);
  // No network work is involved, so the signal comes on the thread that steps the frames, unlike
  // the signals of a real fetch.
  EXPECT_EQ(signalThreads[0], std::this_thread::get_id());
  EXPECT_TRUE(manager.isFetchCompleted);
  EXPECT_TRUE(manager.IsStartupDone());
  EXPECT_EQ(manager.dependencyStatus, engine::DependencyStatus::UnavailableUpdateRequired);
  const std::string log = engine::log::TakeCaptured();
  EXPECT_NE(log.find("Could not resolve all remote configuration dependencies: UnavailableUpdateRequired"),
            std::string::npos)
      << log;

  // Another second of frames gives a late fetch, signal or initialisation the chance to show
  // itself.
  world->RunFor(1.0);
  EXPECT_FALSE(manager.isFirebaseInitialized);
  EXPECT_EQ(engine::log::TakeCaptured().find("RemoteConfig configured and ready!"), std::string::npos);
  EXPECT_EQ(endpoint.Requests(), 0);
  EXPECT_EQ(signals.size(), 1u);
  // None of the defaults is -7, so reading it back proves that the value came from the call and
  // not from the table.
  for (const auto& [key, value] : FirebaseManager::DefaultValues()) {
    EXPECT_EQ(manager.GetFirebaseValue(key), "") << key;
    EXPECT_FALSE(manager.IsFirebaseValueTrue(key)) << key;
    EXPECT_EQ(manager.GetFirebaseIntValue(key, -7), -7) << key;
  }
}

// The network counts as reachable here, so a fetch is attempted and fails, which gives two signals
// where the offline start gives one.
TEST_F(FirebaseManagerTest, WithoutAnEndpointTheFetchFailsAndTheDefaultsStay) {
  Start();
  FirebaseManager& manager = StartManager();
  RunStartUp(manager);
  EXPECT_EQ(signals, (std::vector<bool>{true, true}));
  const std::string log = engine::log::TakeCaptured();
  EXPECT_NE(log.find("Fetch failed: no endpoint is configured"), std::string::npos) << log;
  // First and last occurrence coincide only if the text is there once; the check above rules out
  // that both are missing.
  EXPECT_EQ(log.find("no endpoint is configured"), log.rfind("no endpoint is configured")) << "said twice:\n" << log;
  EXPECT_EQ(log.find("unknown reason"), std::string::npos) << log;
  EXPECT_TRUE(manager.IsFirebaseValueTrue(Constants::SHOW_INTERSTITIAL));
}

TEST_F(FirebaseManagerTest, OutsideDevelopmentAStartWithin12HoursUsesTheCachedValues) {
  testing_support::Endpoint endpoint(200, R"({"rewardCash": "750"})");
  engine::ServicesOptions options;
  options.remoteConfigUrl = endpoint.url;
  // Both runs share one data folder, which is removed only in SetUp and TearDown. The first run
  // fetches 750 and the second reads it from the cache, hence the single request. The world is
  // destroyed before the services shut down, in the same order as in TearDown.
  for (int run = 0; run < 2; ++run) {
    Start(options);
    FirebaseManager& manager = StartManager(/*isDevelopment=*/false);
    RunStartUp(manager);
    EXPECT_EQ(manager.GetFirebaseValue(Constants::REWARD_CASH), "750") << "run " << run;
    world.reset();
    engine::Services::Shutdown();
  }
  EXPECT_EQ(endpoint.Requests(), 1);
}

}  // namespace
