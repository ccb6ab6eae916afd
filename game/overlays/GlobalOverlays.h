#pragma once
// Builds the shared overlays on one kept-alive canvas drawn over every scene, with the
// GlobalUIController that holds them. All overlays start hidden.
#include "engine/core/Scene.h"
#include "game/overlays/GlobalUIController.h"

namespace Velmora {

// The canvas order of the overlays: above every scene's own pages.
inline constexpr int kGlobalOverlaysOrder = 100;

// The rectangle banner stands at the bottom left of the screen over about 790 x 660 reference
// pixels; screens it may show on keep their buttons right of it by moving this far right of
// the middle.
inline constexpr float kClearOfRectangleBanner = 300.0f;

GlobalUIController& BuildGlobalOverlays(engine::Scene& scene);

}  // namespace Velmora
