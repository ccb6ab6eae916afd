#pragma once
// `taxishift replay verify FILE`, and `--replay FILE --headless`: the recording re-simulated
// headless, with a report of whether it ends where it ended (position, time, fuel, status,
// cash paid).
#include <filesystem>
#include <iosfwd>
#include <memory>

#include "engine/core/Result.h"
#include "game/replay/LevelRecording.h"

namespace game {

// The file's recording when this game can replay it: a failure (starting with the file's
// name) when it cannot be read, is damaged or cut short, or comes from another version of the
// game or other content.
engine::Result<LevelRecording> LoadPlayableRecording(const std::filesystem::path& file);

// Re-simulates and prints the report; the exit status: 0 when the replay ends where the
// recording did, 1 when it does not (or cannot be run).
int VerifyAndReport(std::shared_ptr<const LevelRecording> recording, std::ostream& out, std::ostream& err);

}  // namespace game
