#include "game/replay/LevelRecorder.h"

#include <chrono>
#include <set>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/replay/TapeRecorder.h"
#include "game/core/CashManager.h"
#include "game/core/Constants.h"
#include "game/core/GameIdentity.h"
#include "game/core/LevelRecords.h"
#include "game/core/StaticDataHandler.h"
#include "game/replay/Ghost.h"
#include "game/replay/LevelStartState.h"
#include "game/replay/ReplayFiles.h"
#include "game/replay/RideWatch.h"

namespace game {

LevelRecorder& LevelRecorder::Attach(engine::World& world, RecorderOptions options) {
  return world.AddSystem(std::make_unique<LevelRecorder>(world, std::move(options)));
}

LevelRecorder::LevelRecorder(engine::World& world, RecorderOptions options)
    : world_(world),
      options_(std::move(options)),
      tape_(world.AddSystem(std::make_unique<engine::TapeRecorder>(world))),
      watch_(world.AddSystem(std::make_unique<RideWatch>())) {
  world.sceneLoaded.Add(this, &LevelRecorder::OnSceneLoaded);
}

LevelRecorder::~LevelRecorder() { world_.sceneLoaded.Remove(this, &LevelRecorder::OnSceneLoaded); }

void LevelRecorder::Finish() { EndLevel(); }

void LevelRecorder::OnSceneLoaded(engine::Scene& scene) {
  EndLevel();
  if (scene.Name() == Velmora::Constants::GameScene) BeginLevel();
}

void LevelRecorder::BeginLevel() {
  const Velmora::StaticDataHandler& selection = *Velmora::StaticDataHandler::Instance();
  LevelRecording recording;
  recording.gameVersion = GameVersion();
  recording.contentHash = ContentHash();
  recording.level = selection.SelectedLevel;
  recording.car = selection.SelectedCar;
  recording.recordedAt =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  recording.start = BeginLevelRun(world_, options_.autoplay);
  const int level = recording.level;
  current_ = std::move(recording);
  tape_.Start();
  watch_.Begin(Velmora::CashManager::Instance()->GetCurrentBalance());
  if (GhostEnabled(world_.Store())) SpawnGhost(world_, level, options_.folder);
}

void LevelRecorder::EndLevel() {
  if (!current_) return;
  LevelRecording recording = std::move(*current_);
  current_.reset();
  recording.tape = tape_.Stop();
  recording.end = watch_.End();
  recording.path = watch_.TakePath();
  watch_.Stop();
  if (recording.tape.Frames() == 0 || options_.folder.empty()) return;

  std::error_code error;
  std::filesystem::create_directories(options_.folder, error);
  const std::filesystem::path file = NewRecordingPath(options_.folder, recording.recordedAt, recording.level);
  if (engine::Status saved = SaveRecording(file, recording); !saved) {
    engine::log::Warn("replay: ", saved.Error());
    return;
  }
  latest_ = file;
  engine::log::Info("replay: level ", recording.level + 1, " ", ToString(recording.end.outcome), ", recorded to ",
                    file.string());
  if (recording.end.outcome == RideOutcome::Completed && LevelRecords::LatestNewBest() == recording.level) {
    LevelRecords(world_.Store()).SetReplay(recording.level, file.filename().string());
  }
  PruneRecordings(options_.folder, options_.keep, BestRecordings(world_.Store()));
}

}  // namespace game
