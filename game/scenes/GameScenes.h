#pragma once
#include "engine/core/World.h"

namespace game {

// The first scene of the game, never loaded by name by the game itself.
inline constexpr const char* kStartupScene = "Startup";

// The managers that live for the whole run, on one kept-alive object.
void BuildManagers(engine::Scene& scene);

// Registers the start-up scene, "Menu", "CarSelection" and "GameScene".
void RegisterGameScenes(engine::World& world);
// The systems that bring the services into the frame: the main-thread queue's drain and the
// house ads' views.
void AddServiceSystems(engine::World& world);

}  // namespace game
