#pragma once
// The game's title art: the taxi over the name on a yellow plate. The logo screen, the
// loading overlay and the tap-to-start screen show it.
#include <glm/glm.hpp>

#include "engine/core/Object.h"

namespace Velmora {

// Centred `offset` from the middle of `parent`, at `scale` of its full size (about 900 x 560).
engine::Object& TitleArt(engine::Object& parent, glm::vec2 offset, float scale);

}  // namespace Velmora
