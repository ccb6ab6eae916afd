#pragma once
// The game's start-up screens, shared overlays and level pages as the game builds them, one
// at a time over a street picture, for looking at them and taking screenshots.
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace demo {

// The names --screen takes.
std::vector<std::string> GameScreenNames();
// Builds the game's scenes and shows the named screen; false for an unknown name.
bool LoadGameScreen(engine::World& world, const std::string& name);

}  // namespace demo
