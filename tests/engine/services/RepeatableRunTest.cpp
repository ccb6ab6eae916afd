// A headless run with outside work in it (a remote configuration fetch from a slow or silent
// loopback server, house-ad loads) repeats bit for bit: results arrive at the same game time
// in every run, because the virtual clock waits for them at their due moment.
#include <algorithm>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/ads/HouseAdNetwork.h"
#include "engine/services/common/MainThreadQueueSystem.h"
#include "engine/services/remote/RemoteConfigClient.h"
#include "tests/engine/services/LoopbackServer.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using testing::LoopbackServer;

// Fetches the remote configuration and loads an interstitial when it starts, and writes down
// each frame in which what it sees changes.
class StartUp : public Component {
 public:
  RemoteConfigClient* client = nullptr;
  HouseAdNetwork* ads = nullptr;
  std::vector<std::string> journal;
  double startedAt = -1.0;
  double fetchEndedAt = -1.0;
  std::uint64_t fetchEndedInFrame = 0;

 protected:
  void Start() override {
    startedAt = GetWorld().Time();
    // A plain continuation, as the game uses: it runs on the thread that ends the fetch.
    client->Fetch(0s).ContinueWith([this](const Task<>& fetch) {
      fetchEndedAt = GetWorld().Time();
      fetchEndedInFrame = GetWorld().FrameCount();
      if (fetch.IsCompletedSuccessfully()) client->Activate();
    });
    interstitial_ = ads->CreateInterstitialAd("start");
    interstitial_->LoadAd(AdRequest::Builder().Build());
  }
  void Update() override {
    const std::string seen = "speed=" + client->GetValue("speed").text +
                             " ad=" + (interstitial_->IsLoaded() ? "loaded" : "none") +
                             " fetch=" + std::string(ToString(client->Info().lastFetchStatus));
    if (seen != last_) journal.push_back("frame " + std::to_string(GetWorld().FrameCount()) + ": " + seen);
    last_ = seen;
  }

 private:
  std::shared_ptr<InterstitialAd> interstitial_;
  std::string last_;
};

struct Outcome {
  std::vector<std::string> journal;
  double startedAt;
  double fetchEndedAt;
  std::uint64_t fetchEndedInFrame;
  ConfigInfo info;
};

// A clock with the steps of the virtual clock that the engine takes for the wall clock, as in
// a window.
class SteppedWallClock final : public Clock {
 public:
  double NextFrameDelta() override { return 1.0 / 60.0; }
  bool IsVirtual() const override { return false; }
};

Outcome PlayHeadless(const std::string& url, std::chrono::milliseconds timeOut, int frames,
                     std::unique_ptr<Clock> clock = std::make_unique<VirtualClock>()) {
  MainThreadQueue queue;
  World world(std::move(clock));
  world.AddSystem(std::make_unique<MainThreadQueueSystem>(queue));
  // Made after the world, so a fetch canceled when the client goes still finds its component.
  RemoteConfigOptions options;
  options.url = url;
  options.http.connectTimeout = timeOut;
  options.http.totalTimeout = timeOut;
  options.http.virtualLatency = 200ms;
  RemoteConfigClient client(options, queue);
  client.SetDefaults({{"speed", std::string("slow")}});
  HouseAdNetwork ads({.fill = 1.0, .latencySeconds = 0.5}, 7, AdCreatives::Fallback(), queue);
  StartUp& startUp = world.CreateObject("StartUp").AddComponent<StartUp>();
  startUp.client = &client;
  startUp.ads = &ads;
  world.RunFrames(frames);
  return {startUp.journal, startUp.startedAt, startUp.fetchEndedAt, startUp.fetchEndedInFrame, client.Info()};
}

class RepeatableRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log::SetQuiet(true);
    server_.Http().Get("/slow", [](const httplib::Request&, httplib::Response& response) {
      std::this_thread::sleep_for(300ms);
      response.set_content(R"({"speed": "fast"})", "application/json");
    });
    server_.Stall("/silent");
    base_ = server_.Start();
  }
  void TearDown() override { log::SetQuiet(false); }

  LoopbackServer server_;
  std::string base_;
};

TEST_F(RepeatableRunTest, ASlowAnswerArrivesAtTheSameGameTimeInEveryRun) {
  const Outcome first = PlayHeadless(base_ + "/slow", 1000ms, 120);
  const Outcome second = PlayHeadless(base_ + "/slow", 1000ms, 120);

  EXPECT_EQ(first.fetchEndedInFrame, second.fetchEndedInFrame);
  EXPECT_EQ(first.fetchEndedAt, second.fetchEndedAt);
  EXPECT_EQ(first.journal, second.journal);
  // In the first frame that reaches the request's virtual latency, 0.2 game seconds after it
  // was sent, although the server takes 0.3 s of wall time: that frame waited for it.
  EXPECT_GE(first.fetchEndedAt, first.startedAt + 0.2 - 1e-9);
  EXPECT_LT(first.fetchEndedAt, first.startedAt + 0.2 + 1.0 / 60.0);
  EXPECT_EQ(first.info.lastFetchStatus, LastFetchStatus::Success);
  // The fetched value is read in that frame, before the ad (0.5 s latency) has loaded.
  const std::string fetched = "frame " + std::to_string(first.fetchEndedInFrame) + ": speed=fast ad=none fetch=Success";
  EXPECT_NE(std::find(first.journal.begin(), first.journal.end(), fetched), first.journal.end())
      << "no journal line " << fetched;
}

TEST_F(RepeatableRunTest, ASilentServerTimesOutAtTheSameGameTimeInEveryRun) {
  const Outcome first = PlayHeadless(base_ + "/silent", 500ms, 60);
  const Outcome second = PlayHeadless(base_ + "/silent", 500ms, 60);

  EXPECT_EQ(first.fetchEndedAt, second.fetchEndedAt);
  EXPECT_EQ(first.journal, second.journal);
  // Given up after half a second of wall time, handed over at the virtual latency.
  EXPECT_GE(first.fetchEndedAt, first.startedAt + 0.2 - 1e-9);
  EXPECT_LT(first.fetchEndedAt, first.startedAt + 0.2 + 1.0 / 60.0);
  EXPECT_EQ(first.info.lastFetchStatus, LastFetchStatus::Failure);
  EXPECT_EQ(first.info.failureDetail, "timed out: no answer within 500 ms");
  EXPECT_EQ(second.info.failureDetail, first.info.failureDetail);
}

TEST_F(RepeatableRunTest, OnTheWallClockFramesDoNotWaitForOutsideWork) {
  // Ten seconds of frames go by while the fetch, with its three-second time-out, is still
  // under way; the ad network's simulated latency still follows game time.
  const Outcome run = PlayHeadless(base_ + "/silent", 3000ms, 600, std::make_unique<SteppedWallClock>());
  EXPECT_EQ(run.info.lastFetchStatus, LastFetchStatus::Pending);
  EXPECT_EQ(run.fetchEndedAt, -1.0);
  ASSERT_FALSE(run.journal.empty());
  EXPECT_NE(run.journal.back().find(": speed=slow ad=loaded fetch=Pending"), std::string::npos) << run.journal.back();
}

}  // namespace
}  // namespace engine
