#pragma once
// The windowed main loop: opens the window, puts the renderer, real input and the sound
// device under the world, switches it to the wall clock, and runs frames until the world
// quits or the window is closed.
#include <functional>

#include "engine/platform/WindowOptions.h"

namespace engine {

class World;

// The store's key of the player's render scale setting: 0 automatic, else percent (50..100).
inline constexpr const char* kRenderScaleKey = "RenderScale";

// `start` runs once everything is in place, before the first frame: load the first scene
// there, so sources that play on waking already reach the sound device. `closing` runs once
// the frames have stopped, while the window's GL context is still there (to let go of GL
// objects made outside the world's render system). Returns the process exit status: 0, or 1
// when the window cannot be opened or the screenshot cannot be written.
int RunWindowed(World& world, const WindowOptions& options, const std::function<void(World&)>& start = {},
                const std::function<void(World&)>& closing = {});

}  // namespace engine
