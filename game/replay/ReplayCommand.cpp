#include "game/replay/ReplayCommand.h"

#include <ostream>

#include "game/core/GameIdentity.h"
#include "game/replay/ReplayFiles.h"
#include "game/replay/ReplayRun.h"

namespace game {

int RunReplayVerify(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
  engine::Result<LevelRecording> recording = LoadRecording(file);
  if (!recording) {
    err << "taxishift: " << recording.Error() << "\n";
    return 2;
  }
  if (engine::Status playable = CheckPlayable(*recording, GameVersion(), ContentHash()); !playable) {
    err << "taxishift: " << file.string() << ": " << playable.Error() << "\n";
    return 2;
  }
  auto shared = std::make_shared<const LevelRecording>(std::move(*recording));
  engine::Result<VerifyReport> report = VerifyRecording(shared);
  if (!report) {
    err << "taxishift: " << file.string() << ": " << report.Error() << "\n";
    return 1;
  }
  out << "level " << shared->level + 1 << ", car " << shared->car << ", " << shared->tape.Frames() << " frames: "
      << report->Text();
  return report->Matches() ? 0 : 1;
}

}  // namespace game
