#pragma once
// Sounds of a car made in code: the starter, a crash, the engine's hum and the exhaust's burble.
#include "engine/audio/AudioClip.h"

namespace engine::vehicle_sounds {

ClipRef EngineStart();  // one second: the starter turning, then the engine catching
ClipRef Crash();
ClipRef EngineLoop();   // "EngineLoop", one second of idle; repeats without a seam
ClipRef ExhaustLoop();  // repeats without a seam

}  // namespace engine::vehicle_sounds
