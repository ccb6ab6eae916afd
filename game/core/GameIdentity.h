#pragma once
// Who the game is to the platform: its identifier, its window's title, the name of its data
// directory and the User-Agent of its requests. The executable hands these to the engine at
// start.
#include <string>

#include "engine/device/Application.h"

namespace game {

// "com.velmora.taxishift", "Taxi Shift", data directory "taxishift".
engine::ApplicationInfo GameIdentity();
// "taxishift/<version>".
std::string GameUserAgent();
// The game's version ("0.1.0").
std::string GameVersion();

}  // namespace game
