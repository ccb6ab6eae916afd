/*
 * Runs RemoteConfigClient against a loopback HTTP server through fetching, activating, throttling,
 * caching, failing and being destroyed in mid-fetch. A fetch ends a Task; the tests wait for it,
 * then read the outcome through Info and the values through GetValue, where fetched values take
 * the place of defaults only after Activate. Clients built from the fixture's options share one
 * cache file within a test, which is how state passes from one "run" to the next. Fetching with an
 * age of zero asks for a request whatever the cache holds.
 */
#include "engine/services/remote/RemoteConfigClient.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "tests/support/ScratchDirTest.h"
#include "tests/engine/services/LoopbackServer.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using testing::LoopbackServer;

class RemoteConfigClientTest : public ScratchDirTest {
 protected:
  // Clients made from these options in one test read and write the same cache file. The 4096-byte
  // body limit is what the oversized answer runs into.
  RemoteConfigOptions Options(const std::string& url) const {
    RemoteConfigOptions options;
    options.url = url;
    options.cacheFile = dir_ / "remote_config.json";
    options.http.connectTimeout = 2000ms;
    options.http.totalTimeout = 2000ms;
    options.http.maxBodyBytes = 4096;
    return options;
  }

  static void SetDefaults(RemoteConfigClient& client) {
    // One text and one integer default; both read back as text, the integer as "500".
    client.SetDefaults({{"showInterstitial", std::string("true")}, {"rewardCash", 500LL}});
  }

  // Waits for the fetch to end; not a measure of speed.
  static void Finish(const Task<>& task) { ASSERT_TRUE(task.WaitFor(20s)); }

  // A fixture member, so it outlives the clients, which are locals of the tests and are given it
  // when constructed.
  MainThreadQueue queue_;
};

TEST_F(RemoteConfigClientTest, SuccessfulFetchIsReadOnlyAfterActivation) {
  LoopbackServer server;
  server.Answer("/config", 200, R"({"showInterstitial": false, "rewardCash": 750, "ratio": 1.5, "name": "night"})");
  const std::string url = server.Start() + "/config";
  RemoteConfigClient client(Options(url), queue_);
  SetDefaults(client);

  const Task<> fetch = client.Fetch(0s);
  Finish(fetch);
  EXPECT_TRUE(fetch.IsCompletedSuccessfully());
  EXPECT_EQ(client.Info().lastFetchStatus, LastFetchStatus::Success);
  EXPECT_EQ(client.GetValue("rewardCash").text, "500");  // not activated yet
  EXPECT_EQ(client.GetValue("rewardCash").source, ValueSource::Default);

  // Activate gets no Finish: its result is dereferenced right away, so the task has to end within
  // the call.
  EXPECT_TRUE(*client.Activate().Result());
  EXPECT_EQ(client.GetValue("showInterstitial").text, "false");
  EXPECT_EQ(client.GetValue("rewardCash").text, "750");
  EXPECT_EQ(client.GetValue("rewardCash").source, ValueSource::Remote);
  // JSON booleans and numbers become text, and a JSON string loses its quotes.
  EXPECT_EQ(client.GetValue("ratio").text, "1.5");
  EXPECT_EQ(client.GetValue("name").text, "night");
  // A key that was neither fetched nor given a default reads as empty text with source Static.
  EXPECT_EQ(client.GetValue("absent").text, "");
  EXPECT_EQ(client.GetValue("absent").source, ValueSource::Static);
}

TEST_F(RemoteConfigClientTest, BadAnswersFailAndLeaveTheDefaultsInForce) {
  // Well-formed JSON of 5008 bytes (5000 in the value, 8 around it), so only the 4096-byte limit
  // can make it fail.
  const std::string big = R"({"k":")" + std::string(5000, 'x') + R"("})";
  struct Case {
    const char* name;
    int status;
    std::string body;
  };
  // The 500 answer carries a usable body that would turn showInterstitial to "false", so it shows
  // that the status decides and not the body alone. The array and the number are valid JSON but
  // not objects.
  const Case cases[] = {
      {"not found", 404, "{}"},
      {"server error", 500, R"({"showInterstitial":"false"})"},
      {"malformed JSON", 200, R"({"showInterstitial": )"},
      {"array", 200, R"(["showInterstitial"])"},
      {"number", 200, "42"},
      {"oversized", 200, big},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoopbackServer server;
    server.Answer("/config", c.status, c.body);
    RemoteConfigClient client(Options(server.Start() + "/config"), queue_);
    SetDefaults(client);
    const Task<> fetch = client.Fetch(0s);
    Finish(fetch);
    EXPECT_TRUE(fetch.IsFaulted());
    const ConfigInfo info = client.Info();
    EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(info.lastFetchFailureReason, FetchFailureReason::Error);
    // Activating after a failed fetch has nothing to bring in, so the default "true" stays.
    client.Activate();
    EXPECT_EQ(client.GetValue("showInterstitial").text, "true");
    // The cases share this path, so a file left by one would be read by the next client.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "remote_config.json"));
  }
}

TEST_F(RemoteConfigClientTest, WrongValueTypesAreSkippedWithALineNamingTheKey) {
  LoopbackServer server;
  server.Answer("/config", 200, R"({"good": true, "list": [1], "nested": {"a": 1}, "nothing": null})");
  RemoteConfigClient client(Options(server.Start() + "/config"), queue_);
  // No defaults are set here, so a skipped key falls through to Static. One bad entry does not
  // spoil the good ones beside it.
  Finish(client.Fetch(0s));
  client.Activate();
  EXPECT_EQ(client.GetValue("good").text, "true");
  EXPECT_EQ(client.GetValue("list").source, ValueSource::Static);
  const std::string lines = log::TakeCaptured();
  for (const char* key : {"'list'", "'nested'", "'nothing'"}) EXPECT_NE(lines.find(key), std::string::npos) << key;
  EXPECT_EQ(lines.find("'good'"), std::string::npos);
}

TEST_F(RemoteConfigClientTest, TooManyRequestsThrottlesUntilRetryAfter) {
  LoopbackServer server;
  server.Answer("/config", 429, "", "120");
  const std::string url = server.Start() + "/config";
  RemoteConfigClient client(Options(url), queue_);
  // The 120 seconds count from some moment between here and the check, so the end lies between
  // `before` + 120 s and now + 120 s. The bounds give one second more on each side.
  const auto before = std::chrono::system_clock::now();
  const Task<> fetch = client.Fetch(0s);
  Finish(fetch);
  EXPECT_TRUE(fetch.IsFaulted());
  const ConfigInfo info = client.Info();
  EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Failure);
  EXPECT_EQ(info.lastFetchFailureReason, FetchFailureReason::Throttled);
  EXPECT_GE(info.throttledEndTime, before + 119s);
  EXPECT_LE(info.throttledEndTime, std::chrono::system_clock::now() + 121s);

  // While throttled, neither this client nor a later run asks the server again.
  Finish(client.Fetch(0s));
  // Shares nothing with the first client but the queue and the cache file, so the throttle must
  // have reached it through the file. Three fetches in all, one request.
  RemoteConfigClient nextRun(Options(url), queue_);
  const Task<> again = nextRun.Fetch(0s);
  Finish(again);
  EXPECT_TRUE(again.IsFaulted());
  EXPECT_EQ(nextRun.Info().lastFetchFailureReason, FetchFailureReason::Throttled);
  EXPECT_EQ(server.Requests(), 1);
}

TEST_F(RemoteConfigClientTest, FetchedValuesAndTheCacheAgeLastAcrossRuns) {
  LoopbackServer server;
  server.Answer("/config", 200, R"({"rewardCash": "900"})");
  const std::string url = server.Start() + "/config";
  {
    // Gone before the next client is made, so the values can pass on only through the cache file.
    RemoteConfigClient client(Options(url), queue_);
    // Sends a request in spite of the 12-hour age, because nothing is cached yet.
    Finish(client.Fetch(12h));
    client.Activate();
  }
  RemoteConfigClient nextRun(Options(url), queue_);
  // Set after the cache was read, yet the cached "900" still wins over the default of 500, with no
  // Fetch or Activate in this run.
  SetDefaults(nextRun);
  EXPECT_EQ(nextRun.GetValue("rewardCash").text, "900");  // cached values from the last run
  const Task<> cached = nextRun.Fetch(12h);
  Finish(cached);
  EXPECT_TRUE(cached.IsCompletedSuccessfully());
  EXPECT_EQ(server.Requests(), 1);  // younger than the cache age: no request

  Finish(nextRun.Fetch(0s));  // zero age: always fetches
  EXPECT_EQ(server.Requests(), 2);
}

TEST_F(RemoteConfigClientTest, AnUnreadableCacheFileIsIgnoredWithALineNamingIt) {
  // Each case pairs a file's text with a piece of the log line it must cause. The first two
  // throttle times are the largest unsigned and signed 64-bit values; 9223372036855 is one
  // millisecond past the latest time accepted in the next test. 1e30 is a floating-point number in
  // JSON, so it is refused for its type and not for its range.
  const struct {
    const char* content;
    const char* field;
  } cases[] = {
      {"not json", "not a JSON object"},
      {R"({"fetchTime": "yesterday", "values": {}})", "'fetchTime'"},
      {R"({"fetchTime": 1, "values": {"a": 1}})", "'values.a'"},
      // Hand-edited times: refused before any conversion, quoted as written.
      {R"({"throttledUntil": 18446744073709551615})", "'throttledUntil' is out of range: 18446744073709551615"},
      {R"({"throttledUntil": 9223372036854775807})", "'throttledUntil' is out of range: 9223372036854775807"},
      {R"({"throttledUntil": -5})", "'throttledUntil' is out of range: -5"},
      {R"({"fetchTime": 9223372036855, "values": {}})", "'fetchTime' is out of range: 9223372036855"},
      {R"({"fetchTime": 1e30, "values": {}})", "'fetchTime' is not an integer"},
  };
  for (const auto& c : cases) {
    // The temporary stream closes at the end of this statement, so the text is on file before the
    // client is constructed.
    std::ofstream(dir_ / "remote_config.json") << c.content;
    // Nothing is fetched: the constructor alone reads the file and logs what is wrong with it.
    RemoteConfigClient client(Options(""), queue_);
    SetDefaults(client);
    EXPECT_EQ(client.GetValue("rewardCash").text, "500");
    const std::string lines = log::TakeCaptured();
    EXPECT_NE(lines.find("remote_config.json"), std::string::npos) << c.content;
    EXPECT_NE(lines.find(c.field), std::string::npos) << lines;
    // A refused file leaves no throttle behind; the end time is still the default time point.
    EXPECT_EQ(client.Info().throttledEndTime, std::chrono::system_clock::time_point{}) << c.content;
  }
}

TEST_F(RemoteConfigClientTest, TheLatestTimeACacheMayHoldIsRead) {
  // 2262-04-11, the last millisecond a system clock of nanosecond ticks can hold.
  std::ofstream(dir_ / "remote_config.json") << R"({"throttledUntil": 9223372036854})";
  // 9223372036854 ms is 9223372036854000000 ns, just under the signed 64-bit limit of
  // 9223372036854775807. One millisecond more would overflow.
  RemoteConfigClient client(Options(""), queue_);
  EXPECT_EQ(
      std::chrono::duration_cast<std::chrono::milliseconds>(client.Info().throttledEndTime.time_since_epoch()).count(),
      9223372036854LL);
  // No line names the file, so the value was accepted and not merely replaced.
  EXPECT_EQ(log::TakeCaptured().find("remote_config.json"), std::string::npos);
}

// A cache file the system cannot even look at (a link loop) is passed over, not thrown at the game.
TEST_F(RemoteConfigClientTest, ACacheFileInALinkLoopIsPassedOver) {
  // Each link points at the other, so looking up a path through either one ends in an error, not
  // in a plain "does not exist".
  std::filesystem::create_symlink(dir_ / "b", dir_ / "a");
  std::filesystem::create_symlink(dir_ / "a", dir_ / "b");
  RemoteConfigOptions options = Options("");
  options.cacheFile = dir_ / "a" / "remote_config.json";
  // An optional lets the construction itself stand inside EXPECT_NO_THROW and keeps the client for
  // the checks after it.
  std::optional<RemoteConfigClient> client;
  EXPECT_NO_THROW(client.emplace(options, queue_));
  SetDefaults(*client);
  EXPECT_EQ(client->GetValue("rewardCash").text, "500");
}

TEST_F(RemoteConfigClientTest, AStalledServerTimesOutWhileFramesKeepRunning) {
  LoopbackServer server;
  server.Stall("/config");
  RemoteConfigOptions options = Options(server.Start() + "/config");
  // Cut from the fixture's 2000 ms to keep the test short; the server holds its answer far longer
  // than either.
  options.http.totalTimeout = 300ms;
  RemoteConfigClient client(options, queue_);
  SetDefaults(client);
  const Task<> fetch = client.Fetch(0s);
  EXPECT_EQ(client.Info().lastFetchStatus, LastFetchStatus::Pending);
  bool continued = false;
  // Runs inside queue_.Drain on this thread, so `continued` needs no lock, and the loop below can
  // end only by draining.
  fetch.ContinueWithOnMainThread(queue_, [&](const Task<>&) { continued = true; });

  int frames = 0;
  double now = 0.0;
  // Each turn sleeps at least 1 ms, so a 300 ms time-out ends the loop after some 300 frames. The
  // limit of 100000 only stops a fetch that never ends.
  while (!continued) {
    ASSERT_LT(frames, 100000) << "the fetch never ended";
    queue_.Drain(now += 1.0 / 60.0);
    EXPECT_EQ(client.GetValue("rewardCash").text, "500");  // readable while the fetch hangs
    ++frames;
    std::this_thread::sleep_for(1ms);
  }
  // More than one frame went by, so neither Fetch nor Drain sat waiting for the server.
  EXPECT_GT(frames, 1);
  EXPECT_TRUE(fetch.IsFaulted());
  EXPECT_EQ(client.Info().lastFetchFailureReason, FetchFailureReason::Error);
}

TEST_F(RemoteConfigClientTest, NoNetworkOrNoEndpointFails) {
  // ClosedPort's port has no listener, so the connection is refused at once and the time-out plays
  // no part.
  for (const std::string& url : {"http://127.0.0.1:" + std::to_string(testing::ClosedPort()) + "/", std::string()}) {
    SCOPED_TRACE(url);
    RemoteConfigClient client(Options(url), queue_);
    SetDefaults(client);
    const Task<> fetch = client.Fetch(0s);
    Finish(fetch);
    EXPECT_TRUE(fetch.IsFaulted());
    EXPECT_EQ(client.Info().lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(client.Info().lastFetchFailureReason, FetchFailureReason::Error);
    EXPECT_EQ(client.GetValue("showInterstitial").text, "true");
    // The reason is kept for the caller to report; the client itself does not log it.
    EXPECT_NE(client.Info().failureDetail.find(url.empty() ? "no endpoint" : ""), std::string::npos);
  }
  EXPECT_EQ(log::TakeCaptured().find("no endpoint"), std::string::npos);
}

TEST_F(RemoteConfigClientTest, DestroyingTheClientCancelsTheFetchUnderWay) {
  LoopbackServer server;
  server.Stall("/config");
  const std::string url = server.Start() + "/config";
  // Outlives the client, so that the outcome can be read after its destruction.
  Task<> fetch;
  {
    RemoteConfigClient client(Options(url), queue_);
    fetch = client.Fetch(0s);
    EXPECT_FALSE(client.Fetch(0s).IsCompleted());  // the one under way, not a second
    while (server.Requests() == 0) std::this_thread::sleep_for(1ms);
  }
  // Checked without waiting: the client's destructor must have ended the task before it returned.
  EXPECT_TRUE(fetch.IsCanceled());
  // The loop above left the block only once the request had arrived, so the cancel met a fetch in
  // flight. The second Fetch added no request.
  EXPECT_EQ(server.Requests(), 1);
}

TEST_F(RemoteConfigClientTest, DefaultsReadAsTextAndIntegersAsDecimalText) {
  RemoteConfigClient client(Options(""), queue_);
  client.SetDefaults({{"flag", std::string("true")}, {"count", -3LL}, {"flag", std::string("false")}});
  EXPECT_EQ(client.GetValue("flag").text, "false");  // the last entry of a repeated key
  EXPECT_EQ(client.GetValue("count").text, "-3");
  const auto status = client.CheckDependencies();
  // Available although no server runs in this test.
  EXPECT_EQ(*status.Result(), DependencyStatus::Available);
}

}  // namespace
}  // namespace engine
