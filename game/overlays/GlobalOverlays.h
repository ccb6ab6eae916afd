#pragma once
// Builds the shared overlays on one kept-alive canvas drawn over every scene, with the
// GlobalUIController that holds them. All overlays start hidden.
#include "engine/core/Scene.h"
#include "game/overlays/GlobalUIController.h"

namespace Velmora {

// The canvas order of the overlays: above every scene's own pages.
inline constexpr int kGlobalOverlaysOrder = 100;

GlobalUIController& BuildGlobalOverlays(engine::Scene& scene);

}  // namespace Velmora
