#pragma once
// The gallery's own few sounds, made in code with the engine's synthesizer: a click for every
// tap, a horn, the door opening and closing, a phone's trill, a cash tick and a short music
// loop. Each is made once, on first use.
#include "engine/audio/AudioClip.h"

namespace gallery::sounds {

engine::ClipRef Click();      // "ButtonClick"
engine::ClipRef Horn();       // "Horn"
engine::ClipRef DoorOpen();   // "DoorOpen"
engine::ClipRef DoorClose();  // "DoorClose"
engine::ClipRef Ring();       // "PhoneRing"
engine::ClipRef CashTick();   // "CashTick"
engine::ClipRef Music();      // "MusicLoop": four seconds that repeat without a seam

}  // namespace gallery::sounds
