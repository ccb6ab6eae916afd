#pragma once
// A recording played again in a world of its own: the services made afresh as the recording
// says, the game's managers started up, the world brought to the level's recorded start, then
// the tape's frames one by one. Headless (verifying), or under the playback window, which steps
// it at its own pace and draws it.
//
// The services (the ad network, the main-thread queue) are the process's own: one run at a
// time, and a new run replaces them.
#include <memory>

#include "engine/core/Result.h"
#include "engine/core/World.h"
#include "game/replay/LevelRecording.h"

namespace engine {
class TapePlayer;
}

namespace game {

class RideWatch;

class ReplayRun {
 public:
  // The run at the level's start, before its first frame; a failure with one line when the game
  // cannot be brought there.
  static engine::Result<std::unique_ptr<ReplayRun>> Start(std::shared_ptr<const LevelRecording> recording);
  ~ReplayRun();

  engine::World& World() { return *world_; }
  const LevelRecording& Recording() const { return *recording_; }
  // Plays the next frame; false once the tape is over.
  bool Step();
  // Plays on to frame `frame` (or the end), without stopping.
  void PlayTo(std::size_t frame);
  std::size_t Frame() const;
  std::size_t Frames() const;
  bool Done() const { return Frame() >= Frames(); }
  // Game seconds from the level's start to the current frame.
  double Seconds() const;
  // Where the replayed run stands (after the latest frame).
  const RideEnd& End() const;

 private:
  ReplayRun() = default;

  std::shared_ptr<const LevelRecording> recording_;
  std::unique_ptr<engine::World> world_;
  engine::TapePlayer* player_ = nullptr;
  RideWatch* watch_ = nullptr;
  double seconds_ = 0.0;
};

// Re-simulates the recording headless and compares where it ends with where it ended.
struct VerifyReport {
  RideEnd recorded;
  RideEnd replayed;
  bool Matches() const { return recorded.Hash() == replayed.Hash(); }
  // Lines for a person: the verdict, then each compared value (the differing ones marked).
  std::string Text() const;
};
engine::Result<VerifyReport> VerifyRecording(std::shared_ptr<const LevelRecording> recording);

}  // namespace game
