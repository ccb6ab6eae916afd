// Levels played in the game's own scenes and recorded as the game records them, then replayed
// in a world of their own: the replay ends in the same state, whether the level came straight
// from a launch or after the menus, headless or on a window's varying frame steps with a
// device's input between frames; and the ghost of a best ride changes nothing of the ride.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Colliders.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/replay/TapeRecorder.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/core/Constants.h"
#include "game/core/LevelRecords.h"
#include "game/replay/Ghost.h"
#include "game/replay/LevelRecorder.h"
#include "game/replay/ReplayFiles.h"
#include "game/replay/ReplayRun.h"
#include "game/replay/ReplayViewer.h"
#include "game/replay/RideWatch.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/LevelLaunch.h"
#include "game/session/GameManager.h"
#include "tests/game/ads/AdsWorld.h"

namespace {

// Frame steps that vary as a window's do (whole ticks of the wall clock); not virtual.
class WindowLikeClock final : public engine::Clock {
 public:
  double NextFrameDelta() override {
    return static_cast<double>(150 + (n_++ * 53) % 41) / engine::WallClock::kTicksPerSecond;
  }
  bool IsVirtual() const override { return false; }

 private:
  int n_ = 0;
};

class LevelReplayTest : public testing_support::ServicesWorld {
 protected:
  struct Play {
    int level = 0;            // 0-based; below 0: from the logo through the menus
    double levelSeconds = 0;  // stop this long into the level (0: when the level is left)
    std::unique_ptr<engine::Clock> clock = std::make_unique<engine::VirtualClock>();
    std::function<void(engine::World&, int frame)> betweenFrames;
    std::map<std::string, engine::KeyValueStore::Value> store;
  };

  void TearDown() override {
    testing_support::ClearAdEvents();
    ServicesWorld::TearDown();
  }

  // Plays as the game does, recording to the data folder; returns the recording.
  std::shared_ptr<const game::LevelRecording> PlayAndRecord(Play play) {
    engine::ServicesOptions options;
    options.ads = {.latencySeconds = 0.5};
    options.seed = 7;
    options.dataDir = dataDir;
    engine::Services::Configure(std::move(options));
    auto store = std::make_unique<engine::MemoryStore>();
    for (const auto& [key, value] : play.store) {
      if (const int* number = std::get_if<int>(&value))
        store->SetInt(key, *number);
      else
        store->SetString(key, std::get<std::string>(value));
    }
    world = std::make_unique<engine::World>(std::move(play.clock), std::move(store));
    world->MakeCurrent();
    game::AddServiceSystems(*world);
    game::LevelRecorder& recorder = game::LevelRecorder::Attach(*world, {.folder = Folder(), .autoplay = true});
    game::RegisterGameScenes(*world);
    AutoPlayer& player = AttachAutoPlayer(*world);
    player.quitWhenDone = false;
    if (play.level >= 0) {
      game::RegisterLevelLaunch(*world, play.level, 0);
      world->LoadScene(game::kLevelLaunchScene);
    } else {
      world->LoadScene(game::kStartupScene);
    }
    double levelStart = -1.0;
    for (int frame = 0; frame < 60 * 600 && recorder.LatestFile().empty(); ++frame) {
      if (play.betweenFrames) play.betweenFrames(*world, frame);
      world->Tick();
      if (levelStart < 0.0 && world->ActiveSceneName() == Velmora::Constants::GameScene) levelStart = world->Time();
      if (play.levelSeconds > 0.0 && levelStart >= 0.0 && world->Time() - levelStart >= play.levelSeconds) break;
    }
    recorder.Finish();
    const std::filesystem::path file = recorder.LatestFile();
    ghostSeen = world->Find(game::kGhostObjectName) != nullptr;
    storeAfter = world->Store().Entries();
    world.reset();
    EXPECT_FALSE(file.empty()) << "nothing was recorded";
    engine::Result<game::LevelRecording> recording = game::LoadRecording(file);
    EXPECT_TRUE(recording) << recording.Error();
    return std::make_shared<const game::LevelRecording>(recording ? std::move(*recording) : game::LevelRecording{});
  }

  std::filesystem::path Folder() const { return game::ReplayFolder(dataDir); }

  static void ExpectTheSameEnd(const std::shared_ptr<const game::LevelRecording>& recording) {
    const engine::Result<game::VerifyReport> report = game::VerifyRecording(recording);
    ASSERT_TRUE(report) << report.Error();
    EXPECT_TRUE(report->Matches()) << report->Text();
  }

  bool ghostSeen = false;
  std::map<std::string, engine::KeyValueStore::Value> storeAfter;
};

TEST_F(LevelReplayTest, ARecordedLevelReplaysToTheSameStateHash) {
  const auto recording = PlayAndRecord({.level = 0});
  ASSERT_GT(recording->tape.Frames(), 1000u);
  EXPECT_EQ(recording->end.outcome, game::RideOutcome::Completed);
  EXPECT_EQ(recording->end.delivered, 0);  // the first level ends with the pick-up
  EXPECT_GT(recording->end.cashPaid, 0);
  EXPECT_TRUE(recording->start.autoplay);
  EXPECT_FALSE(recording->path.empty());
  ExpectTheSameEnd(recording);

  // A changed input changes the end, and the report says so.
  auto changed = std::make_shared<game::LevelRecording>(*recording);
  for (engine::TapeEvent& event : changed->tape.events) {
    if (event.kind == engine::InputEvent::Kind::Control && event.value > 0.5f) event.value = 0.2f;
  }
  const engine::Result<game::VerifyReport> report = game::VerifyRecording(changed);
  ASSERT_TRUE(report) << report.Error();
  EXPECT_FALSE(report->Matches());
  EXPECT_NE(report->Text().find("differs"), std::string::npos);
}

TEST_F(LevelReplayTest, ALevelEnteredFromTheMenusCarriesItsStateIntoTheReplay) {
  const auto recording = PlayAndRecord({.level = -1, .levelSeconds = 20.0});
  EXPECT_EQ(recording->end.outcome, game::RideOutcome::Left);
  EXPECT_GT(recording->start.clock.time, 5.0) << "the level came after the start-up and the menus";
  EXPECT_TRUE(recording->start.ads.networkInitialized);
  ExpectTheSameEnd(recording);
}

TEST_F(LevelReplayTest, ARecordingTakenInAWindowReplaysTheSameHeadless) {
  const auto recording = PlayAndRecord({
      .level = 1,
      .levelSeconds = 25.0,
      .clock = std::make_unique<WindowLikeClock>(),
      .betweenFrames =
          [](engine::World& world, int frame) {
            // A player's hand on the keyboard between the frames, as a window delivers it.
            engine::InputSystem& input = engine::InputSystem::Of(world);
            if (frame % 300 == 200) input.SetControl("Key:H", 1.0f);
            if (frame % 300 == 230) input.SetControl("Key:H", 0.0f);
            if (frame % 500 == 400) input.SetControl("Key:A", 1.0f);
            if (frame % 500 == 420) input.SetControl("Key:A", 0.0f);
            if (frame == 350) input.SetScreenSize({1280.0f, 720.0f});
          },
  });
  EXPECT_FALSE(recording->tape.virtualClock);
  ExpectTheSameEnd(recording);
}

TEST_F(LevelReplayTest, TheGhostNeverTouchesPhysics) {
  // A ride kept as the level's best.
  const auto best = PlayAndRecord({.level = 0, .levelSeconds = 15.0});
  const std::string bestFile = game::ListRecordings(Folder()).front().filename().string();
  std::map<std::string, engine::KeyValueStore::Value> store{{"BestTime_0", 1000}, {"BestReplay_0", bestFile}};

  store[game::kGhostSettingKey] = 1;
  const auto withGhost = PlayAndRecord({.level = 0, .levelSeconds = 30.0, .store = store});
  EXPECT_TRUE(ghostSeen);
  store[game::kGhostSettingKey] = 0;
  const auto withoutGhost = PlayAndRecord({.level = 0, .levelSeconds = 30.0, .store = store});
  EXPECT_FALSE(ghostSeen);
  EXPECT_EQ(withGhost->end.Hash(), withoutGhost->end.Hash());
  EXPECT_EQ(withGhost->tape.Frames(), withoutGhost->tape.Frames());
}

// The ghost itself is drawn and has no body, no collider and no trigger.
TEST_F(LevelReplayTest, TheGhostOfTheBestRideHasNoBodyOrCollider) {
  const auto best = PlayAndRecord({.level = 0, .levelSeconds = 15.0});
  engine::ServicesOptions options;
  options.dataDir = dataDir;
  engine::Services::Configure(options);
  world = std::make_unique<engine::World>();
  world->MakeCurrent();
  game::LevelRecords(world->Store()).Submit(0, 100.0, 10.0);
  game::LevelRecords(world->Store()).SetReplay(0, game::ListRecordings(Folder()).front().filename().string());
  engine::Object* ghost = game::SpawnGhost(*world, 0, Folder());
  ASSERT_NE(ghost, nullptr);
  int renderers = 0;
  world->ForEachObject([&](engine::Object& object) {
    EXPECT_EQ(object.GetComponent<engine::Collider>(), nullptr) << object.name;
    EXPECT_EQ(object.GetComponent<engine::Rigidbody>(), nullptr) << object.name;
    if (object.GetComponent<engine::MeshRenderer>() != nullptr) ++renderers;
  });
  EXPECT_GT(renderers, 0);
  EXPECT_EQ(game::SpawnGhost(*world, 1, Folder()), nullptr) << "no best ride of level 2";
}

}  // namespace

namespace {

// The playback window's stepping, without the window: the speeds, pause and a frame on, and
// 10 s back re-simulated from the start to the very state a straight run has there.
TEST_F(LevelReplayTest, ThePlaybackStepsAtItsSpeedAndJumpsBackToTheSameState) {
  const auto recording = PlayAndRecord({.level = 0, .levelSeconds = 14.0});
  auto playing = std::make_unique<game::ReplayViewer>(recording);
  game::ReplayViewer& viewer = *playing;
  ASSERT_TRUE(viewer.Begin());
  engine::World host;
  auto frames = [&] { return viewer.Replayed()->FrameCount(); };

  const std::uint64_t start = frames();
  for (int i = 0; i < 30; ++i) viewer.FrameStep(host, 1.0f / 60.0f);
  EXPECT_NEAR(viewer.Seconds(), 0.5, 1.0 / 60.0);
  viewer.FrameStep(host, 5.0f);  // a long stall is not made up in one window frame
  EXPECT_LE(frames() - start, 30u + 16u);
  viewer.JumpBack();  // back to the start (its first frame)
  EXPECT_EQ(frames() - start, 1u);
  for (int i = 0; i < 29; ++i) viewer.FrameStep(host, 1.0f / 60.0f);
  for (int i = 0; i < 9; ++i) viewer.Faster();
  EXPECT_EQ(viewer.Speed(), 8.0);
  viewer.FrameStep(host, 1.0f / 60.0f);
  EXPECT_EQ(frames() - start, 30u + 8u);
  for (int i = 0; i < 9; ++i) viewer.Slower();
  EXPECT_EQ(viewer.Speed(), 0.25);

  viewer.TogglePause();
  viewer.FrameStep(host, 1.0f);
  EXPECT_EQ(frames() - start, 38u);
  viewer.StepFrame();
  EXPECT_EQ(frames() - start, 39u);
  viewer.TogglePause();
  viewer.Faster();
  viewer.Faster();
  for (int i = 0; i < 12 * 60; ++i) viewer.FrameStep(host, 1.0f / 60.0f);  // 12 s at x1
  const double before = viewer.Seconds();
  EXPECT_GT(before, 12.0);

  viewer.JumpBack();
  EXPECT_NEAR(viewer.Seconds(), before - 10.0, 1.0 / 60.0);
  const game::RideEnd jumped = game::RideWatch::Observe(*viewer.Replayed(), 0, game::RideOutcome::Left);
  const std::uint64_t frame = frames();
  playing.reset();  // one replay at a time
  auto straight = game::ReplayRun::Start(recording);
  ASSERT_TRUE(straight) << straight.Error();
  while ((*straight)->World().FrameCount() < frame) (*straight)->Step();
  EXPECT_EQ(game::RideWatch::Observe((*straight)->World(), 0, game::RideOutcome::Left).Hash(), jumped.Hash());
}

}  // namespace
