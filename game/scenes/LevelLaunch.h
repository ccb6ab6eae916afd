#pragma once
#include "engine/core/World.h"

namespace game {

inline constexpr const char* kLevelLaunchScene = "LevelLaunch";

// Registers a scene that starts the run straight in a level: it builds the kept-alive managers
// and the shared overlays as the start-up scene does, records the level (0-based) and the car
// as the selections, and loads "GameScene" at the end of its first frame. The game's scenes must be registered too.
void RegisterLevelLaunch(engine::World& world, int level, int car);

}  // namespace game
