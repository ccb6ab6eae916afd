// What recording costs a frame of a level: the level's scene running with the recorder, which
// takes each frame's step, the input that changed (the game's own player sets its pedals and
// wheel every frame) and where the ride stands (the taxi, the countdown, the tank, the path).
// BM_RecordFrame times that work alone in a live level; BM_LevelFrame the whole frame with it,
// to compare. Also the file of the longest level written and read back.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/replay/TapeRecorder.h"
#include "engine/services/Services.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/core/Constants.h"
#include "game/replay/LevelRecorder.h"
#include "game/replay/LevelRecording.h"
#include "game/replay/RideWatch.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/LevelLaunch.h"

namespace {

// The fifth level, driven for a while by the game's own player, with the recorder attached.
struct LiveLevel {
  LiveLevel() {
    engine::log::SetQuiet(true);
    engine::Services::Configure({});
    world = std::make_unique<engine::World>();
    game::AddServiceSystems(*world);
    recorder = &game::LevelRecorder::Attach(*world, {});
    game::RegisterGameScenes(*world);
    AttachAutoPlayer(*world).quitWhenDone = false;
    game::RegisterLevelLaunch(*world, 4, 0);
    world->LoadScene(game::kLevelLaunchScene);
    while (world->ActiveSceneName() != Velmora::Constants::GameScene) world->Tick();
    world->RunFor(20.0);  // on the road
  }
  ~LiveLevel() {
    world.reset();
    engine::Services::Shutdown();
  }
  std::unique_ptr<engine::World> world;
  game::LevelRecorder* recorder = nullptr;
};

void BM_RecordFrame(benchmark::State& state) {
  LiveLevel level;
  engine::World& world = *level.world;
  engine::InputSystem& input = engine::InputSystem::Of(world);
  engine::TapeRecorder& tape = *world.FindSystem<engine::TapeRecorder>();
  game::RideWatch& watch = *world.FindSystem<game::RideWatch>();
  float t = 0.0f;
  for (auto _ : state) {
    t += 1.0f / 60.0f;
    // The three controls the game's own player sets each frame, then the frame's own part.
    input.SetControl(AutoPlayer::kGasControl, std::round(std::sin(t) * 512.0f) / 1024.0f + 0.5f);
    input.SetControl(AutoPlayer::kBrakeControl, 0.0f);
    input.SetControl(AutoPlayer::kSteerControl, std::round(std::cos(t * 1.7f) * 1024.0f) / 1024.0f);
    tape.BeginFrame(world);
    watch.LateStep(world, 1.0f / 60.0f);
  }
  state.counters["tape frames"] = static_cast<double>(tape.Frames());
}
BENCHMARK(BM_RecordFrame)->Unit(benchmark::kMicrosecond);

void BM_LevelFrame(benchmark::State& state) {
  LiveLevel level;
  for (auto _ : state) level.world->Tick();
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond);

// A recording as long as the longest level's (some 800 s at 60 frames a second), on a
// window's varying frame steps, with the pedals and the wheel changing every frame as the game's
// own player moves them, and the ghost's path; written to bytes and read back.
game::LevelRecording LongRecording() {
  game::LevelRecording recording;
  recording.gameVersion = "0";
  engine::InputTape& tape = recording.tape;
  tape.virtualClock = false;
  const std::uint32_t gas = tape.ControlIndex("Autoplay:Gas");
  const std::uint32_t steer = tape.ControlIndex("Autoplay:Steer");
  for (int frame = 0; frame < 48000; ++frame) {
    tape.deltas.push_back(static_cast<double>(160 + (frame * 37) % 15) / engine::WallClock::kTicksPerSecond);
    tape.firstEvent.push_back(static_cast<std::uint32_t>(tape.events.size()));
    const float t = static_cast<float>(frame) / 60.0f;
    tape.events.push_back({.kind = engine::InputEvent::Kind::Control,
                           .inFrame = true,
                           .control = gas,
                           .value = std::round((0.6f + 0.3f * std::sin(t * 0.7f)) * 1024.0f) / 1024.0f});
    tape.events.push_back({.kind = engine::InputEvent::Kind::Control,
                           .inFrame = true,
                           .control = steer,
                           .value = std::round(std::sin(t * 1.3f) * std::cos(t * 0.2f) * 1024.0f) / 1024.0f});
    if (frame % 6 == 0) recording.path.push_back({t, glm::vec3(frame * 0.1f, 0.7f, frame * 0.05f), 0.3f});
  }
  return recording;
}

void BM_WriteLongRecording(benchmark::State& state) {
  const game::LevelRecording recording = LongRecording();
  std::size_t bytes = 0;
  for (auto _ : state) bytes = game::EncodeRecording(recording).size();
  state.counters["file KB"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_WriteLongRecording)->Unit(benchmark::kMillisecond);

void BM_ReadLongRecording(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes = game::EncodeRecording(LongRecording());
  for (auto _ : state) benchmark::DoNotOptimize(game::ParseRecording(bytes));
}
BENCHMARK(BM_ReadLongRecording)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
