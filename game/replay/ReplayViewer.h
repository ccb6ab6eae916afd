#pragma once
// `taxishift --replay FILE`: a recording played back in a window under a playback bar.
#include <filesystem>
#include <iosfwd>

#include "engine/platform/WindowOptions.h"

namespace game {

int RunReplayWindow(const std::filesystem::path& file, const engine::WindowOptions& window, std::ostream& err);

}  // namespace game
