#pragma once
#include "engine/core/World.h"

namespace game {

inline constexpr const char* kLevelLaunchScene = "LevelLaunch";

// Registers a scene that starts the run straight in a level: it builds the kept-alive managers
// and the shared overlays as the start-up scene does, records the level (0-based) and the car
// as the selections, and loads "GameScene" once the managers have started up (StartUpSettled),
// as a level entered from the menus finds them. The game's scenes must be registered too.
void RegisterLevelLaunch(engine::World& world, int level, int car);

// The kept-alive managers are through their start-up: the remote configuration's fetch is
// over and the ad network is initialised with its start-up loads asked for.
bool StartUpSettled(const engine::World& world);

}  // namespace game
