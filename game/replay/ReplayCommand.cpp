/*
 * Loads a recording this game can replay, then re-simulates it and turns the result into a printed
 * report and an exit status.
 */
#include "game/replay/ReplayCommand.h"

#include <ostream>

#include "game/core/GameIdentity.h"
#include "game/replay/ReplayFiles.h"
#include "game/replay/ReplayRun.h"

namespace game {

engine::Result<LevelRecording> LoadPlayableRecording(const std::filesystem::path& file) {
  engine::Result<LevelRecording> recording = LoadRecording(file);
  if (!recording) return recording;
  // LoadRecording's failures already start with the file's name, but CheckPlayable never sees the
  // file, so the name is added here.
  if (engine::Status playable = CheckPlayable(*recording, GameVersion(), ContentHash()); !playable) {
    return engine::Fail(file.string() + ": " + playable.Error());
  }
  return recording;
}

int VerifyAndReport(std::shared_ptr<const LevelRecording> recording, std::ostream& out, std::ostream& err) {
  engine::Result<VerifyReport> report = VerifyRecording(recording);
  // A replay that cannot run reports on err, a mismatch on out; both return 1.
  if (!report) {
    err << "taxishift: " << report.Error() << "\n";
    return 1;
  }
  out << "level " << recording->level + 1 << ", car " << recording->car << ", " << recording->tape.Frames()
      << " frames: " << report->Text();
  return report->Matches() ? 0 : 1;
}

}  // namespace game
