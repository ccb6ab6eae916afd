#pragma once
#include "engine/core/World.h"

namespace game {

// The first scene of the game, never loaded by name by the game itself.
inline constexpr const char* kStartupScene = "Startup";

// Registers the start-up scene, "Menu", "CarSelection" and "GameScene".
void RegisterGameScenes(engine::World& world);

}  // namespace game
