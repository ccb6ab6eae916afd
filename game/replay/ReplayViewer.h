#pragma once
// `taxishift --replay FILE`: a recording played back in a window under a playback bar.
#include <filesystem>
#include <iosfwd>
#include <memory>

#include "engine/platform/WindowOptions.h"
#include "game/replay/LevelRecording.h"

namespace game {

int RunReplayWindow(std::shared_ptr<const LevelRecording> recording, const engine::WindowOptions& window, std::ostream& err);

}  // namespace game
