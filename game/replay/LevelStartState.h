#pragma once
// The moment a level's run begins: what it carries over from before (the clock, the store,
// the selections, the remote values, the input gate, the overlays, the ads), taken when the
// level's scene has replaced the one before, and brought back in a replay's world.
#include <cstdint>

#include "engine/core/Result.h"
#include "engine/core/World.h"
#include "game/replay/LevelRecording.h"

namespace game {

// Starts the level's own chances (the ad network is reseeded, as is the game's own player when
// it plays) and takes what the level's run begins from. Called when the level's scene has just
// replaced the one before, before its first frame.
LevelStart BeginLevelRun(engine::World& world, bool autoplay);

// Brings a replay's world, started up and standing between frames, to the recorded start:
// the clock, the selections (with the level and car), the remote values, the gate, the
// overlays and the ads. The world's store is made from the recording beforehand. Fails when the
// clock cannot be set (work is still scheduled in the world).
engine::Status ApplyLevelStart(engine::World& world, const LevelRecording& recording);

}  // namespace game
