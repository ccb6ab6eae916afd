#pragma once
// Records every level played: from the moment "GameScene" replaces the scene before until it
// is left (another scene, a retry, or the end of the run), one file in DATA/replays with what
// the level began from, its input tape, the taxi's path and its end. The file of a ride that
// set the level's best time is kept for good (the records name it); of the rest the newest are
// kept. While a level with a best ride is played, that ride's ghost drives beside the taxi
// (when the ghost setting is on).
#include <filesystem>
#include <optional>

#include "engine/core/System.h"
#include "game/replay/LevelRecording.h"

namespace engine {
class Scene;
class TapeRecorder;
class World;
}  // namespace engine

namespace game {

class RideWatch;

struct RecorderOptions {
  std::filesystem::path folder;  // where recordings go; empty: nowhere (the records still count)
  bool autoplay = false;         // the game's own player plays
  std::size_t keep = 50;         // recordings kept beside the best rides'
};

class LevelRecorder final : public engine::System {
 public:
  // Adds the recorder (and the tape recorder and ride watch it works with) to the world.
  static LevelRecorder& Attach(engine::World& world, RecorderOptions options);

  LevelRecorder(engine::World& world, RecorderOptions options);
  ~LevelRecorder() override;
  LevelRecorder(const LevelRecorder&) = delete;
  LevelRecorder& operator=(const LevelRecorder&) = delete;

  // The run is ending: the level under way, if any, is written as it stands.
  void Finish();
  // The latest recording written (empty before one).
  const std::filesystem::path& LatestFile() const { return latest_; }

 private:
  void OnSceneLoaded(engine::Scene& scene);
  void BeginLevel();
  void EndLevel();

  engine::World& world_;
  RecorderOptions options_;
  engine::TapeRecorder& tape_;
  RideWatch& watch_;
  std::optional<LevelRecording> current_;
  std::filesystem::path latest_;
};

}  // namespace game
