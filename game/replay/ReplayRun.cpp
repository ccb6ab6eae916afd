/*
 * Plays a recording again in a fresh world and compares where it ends with where the recorded ride
 * ended. Start builds the services, the world and the managers, ticks until they have settled,
 * applies the recorded level state, then gives the clock to the tape and loads the game scene.
 * Step then plays one tape frame at a time, and VerifyRecording is Start, PlayTo the last frame
 * and a report on the two ends. The main-thread queue and the services belong to the process, so a
 * count of live runs refuses a second one.
 */
#include "game/replay/ReplayRun.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/replay/TapePlayer.h"
#include "engine/services/Services.h"
#include "engine/services/ads/AdViewSystem.h"
#include "engine/services/common/Content.h"
#include "engine/services/common/MainThreadQueue.h"
#include "engine/services/common/MainThreadQueueSystem.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/core/CashManager.h"
#include "game/core/Constants.h"
#include "game/overlays/GlobalOverlays.h"
#include "game/replay/LevelStartState.h"
#include "game/replay/RideWatch.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/LevelLaunch.h"

namespace game {
namespace {

constexpr const char* kReplayLaunchScene = "ReplayLaunch";
// The runs alive: they share the process's services, so only one may be.
int liveRuns = 0;
// The managers start up in about two seconds of game time; past this something is wrong.
constexpr double kLongestStartUp = 60.0;

// Rebuilds the recorded entries in a store of the run's own. A value that is not an int is taken
// as a string; a third type in the variant would need its own branch, since std::get throws on a
// mismatch.
std::unique_ptr<engine::KeyValueStore> StoreOf(const LevelStart& start) {
  auto store = std::make_unique<engine::MemoryStore>();
  for (const auto& [key, value] : start.store) {
    if (const int* number = std::get_if<int>(&value)) {
      store->SetInt(key, *number);
    } else {
      store->SetString(key, std::get<std::string>(value));
    }
  }
  return store;
}

}  // namespace

// The world goes first, then the queue is cleared of whatever it left there, and only then does
// the count let another run start. A run that fails inside Start comes through here too.
ReplayRun::~ReplayRun() {
  world_.reset();
  engine::MainThreadQueue::Main().Clear();
  --liveRuns;
}

engine::Result<std::unique_ptr<ReplayRun>> ReplayRun::Start(std::shared_ptr<const LevelRecording> recording) {
  if (liveRuns > 0) return engine::Fail("another replay is running");
  // Counted before the object is made, because its destructor counts down: each failure return
  // below destroys `run` and so restores the count.
  ++liveRuns;
  std::unique_ptr<ReplayRun> run(new ReplayRun());
  run->recording_ = recording;

  // The services as the recorded run had them, keeping nothing: no data directory, no
  // endpoint.
  engine::MainThreadQueue::Main().Clear();
  engine::ServicesOptions services;
  services.ads = recording->start.adBehaviour;
  if (auto creatives = engine::AdCreatives::Load(engine::ContentPath(engine::Services::kAdCreativesFile)); creatives) {
    services.adCreatives = std::move(*creatives);
  }
  engine::Services::Configure(std::move(services));

  run->world_ = std::make_unique<engine::World>(std::make_unique<engine::VirtualClock>(), StoreOf(recording->start));
  engine::World& world = *run->world_;
  world.MakeCurrent();
  AddServiceSystems(world);
  engine::InputSystem& input = engine::InputSystem::Of(world);
  if (recording->start.autoplay) AutoPlayer::BindControls(input);
  RegisterGameScenes(world);
  world.RegisterScene(kReplayLaunchScene, [](engine::Scene& scene) {
    BuildManagers(scene);
    Velmora::BuildGlobalOverlays(scene);
  });
  world.LoadScene(kReplayLaunchScene);

  // The start-up, then what was held as the level began (pressed a frame ahead, so it is held
  // and not new in the level's first frame), then the level's start.
  auto player =
      std::make_unique<engine::TapePlayer>(std::shared_ptr<const engine::InputTape>(recording, &recording->tape));
  bool primed = false;
  // The time-out message stands if the level's start is never attempted; once it is, the latest
  // error from ApplyLevelStart replaces it.
  engine::Status started =
      engine::Fail("the game did not start up within " + std::to_string(int(kLongestStartUp)) + " s");
  while (world.Time() < kLongestStartUp) {
    world.Tick();
    // Both must hold in the same tick: the managers settled and no work waiting in the queue.
    // Otherwise the world just ticks on.
    if (!StartUpSettled(world) || !engine::MainThreadQueue::Main().Empty()) continue;
    if (!primed) {
      player->Prime(input);
      primed = true;
      continue;
    }
    // A failure here is not final: the loop ticks and tries again until the start-up limit is
    // reached.
    started = ApplyLevelStart(world, *recording);
    if (started) break;
  }
  if (!started) return engine::Fail("the replay could not reach the level's start: " + started.Error());

  // The world owns the player and the watch from here on, and the raw pointers last as long as
  // world_. They are added after the start-up loop, so none of its ticks uses up a tape frame.
  run->player_ = &world.AddSystem(std::move(player));
  world.SetClock(run->player_->MakeClock());
  run->watch_ = &world.AddSystem(std::make_unique<RideWatch>());
  world.LoadScene(Velmora::Constants::GameScene);
  // No tape frame has been played yet, so this is the balance from before the ride.
  run->watch_->Begin(Velmora::CashManager::Instance()->GetCurrentBalance());
  return run;
}

// The delta is read before the player steps, while Frame() still names the frame about to be
// played; the Done check keeps that index inside the tape. The world is made current each time
// because the viewer makes its own world current between steps.
bool ReplayRun::Step() {
  if (Done()) return false;
  world_->MakeCurrent();
  seconds_ += recording_->tape.deltas[player_->Frame()];
  return player_->Step(*world_);
}

// Only goes forward: a frame already passed plays nothing, and one beyond the tape is cut to its
// length.
void ReplayRun::PlayTo(std::size_t frame) {
  while (Frame() < std::min(frame, Frames()) && Step()) {
  }
}

std::size_t ReplayRun::Frame() const { return player_->Frame(); }
std::size_t ReplayRun::Frames() const { return player_->Frames(); }
double ReplayRun::Seconds() const { return seconds_; }
const RideEnd& ReplayRun::End() const { return watch_->End(); }

// The verdict comes from the hashes, while each line's mark comes from comparing the printed
// texts.
std::string VerifyReport::Text() const {
  std::string text = Matches() ? "the replay matches the recording: the same end state (hash "
                               : "the replay differs from the recording (hash ";
  char hash[64];
  std::snprintf(hash, sizeof(hash), "%016llx", static_cast<unsigned long long>(replayed.Hash()));
  text += hash;
  if (!Matches()) {
    std::snprintf(hash, sizeof(hash), "%016llx", static_cast<unsigned long long>(recorded.Hash()));
    text += std::string(", recorded ") + hash;
  }
  text += ")\n";
  // Passengers of 3 and 2 give "! passengers dropped: 3 recorded, 2 replayed"; equal values are
  // printed once, without the mark.
  auto line = [&](const char* what, const std::string& was, const std::string& now) {
    text += std::string(was == now ? "  " : "! ") + what + ": " +
            (was == now ? now : was + " recorded, " + now + " replayed") + "\n";
  };
  auto number = [](double value, int decimals) {
    char out[64];
    std::snprintf(out, sizeof(out), "%.*f", decimals, value);
    return std::string(out);
  };
  // Seventeen significant digits tell any two different doubles apart, so a difference in the last
  // bit still shows.
  auto exact = [](double value) {
    char out[64];
    std::snprintf(out, sizeof(out), "%.17g", value);
    return std::string(out);
  };
  auto vec = [&](glm::vec3 v) { return exact(v.x) + " " + exact(v.y) + " " + exact(v.z); };
  line("status", ToString(recorded.outcome), ToString(replayed.outcome));
  line("position", vec(recorded.position), vec(replayed.position));
  line("time spent", exact(recorded.timeSpent) + " s", exact(replayed.timeSpent) + " s");
  line("time left", exact(recorded.timeLeft) + " s", exact(replayed.timeLeft) + " s");
  line("fuel", exact(recorded.fuel), exact(replayed.fuel));
  line("cash paid", std::to_string(recorded.cashPaid), std::to_string(replayed.cashPaid));
  line("passengers dropped", std::to_string(recorded.delivered), std::to_string(replayed.delivered));
  line("game time", number(recorded.gameTime, 6) + " s", number(replayed.gameTime, 6) + " s");
  line("frame", std::to_string(recorded.frame), std::to_string(replayed.frame));
  if (recorded.rotation != replayed.rotation || recorded.velocity != replayed.velocity) {
    text += "! the taxi's rotation or velocity differs\n";
  }
  return text;
}

// The report holds copies of both ends, so it outlives the run, which is destroyed on return and
// frees the place for the next one.
engine::Result<VerifyReport> VerifyRecording(std::shared_ptr<const LevelRecording> recording) {
  engine::Result<std::unique_ptr<ReplayRun>> run = ReplayRun::Start(recording);
  if (!run) return run.TakeFailure();
  (*run)->PlayTo((*run)->Frames());
  return VerifyReport{recording->end, (*run)->End()};
}

}  // namespace game
