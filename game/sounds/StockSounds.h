#pragma once
// The game's stock sounds, synthesized in code the first time they are asked for (no sound
// files are shipped): "ButtonClick", "DoorOpen", "DoorClose", "Horn", "PhoneRing", "CashTick"
// and "MusicLoop". The music loop and the ringtone repeat without a seam.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace game {

// nullptr for an unknown name.
engine::ClipRef StockSound(std::string_view name);
const std::vector<std::string>& StockSoundNames();

}  // namespace game
