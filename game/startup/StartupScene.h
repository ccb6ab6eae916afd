#pragma once
// The content of the first scene: the logo screen and the start-up controller. The run-long
// managers and the shared overlays are built beside it by the scene's builder.
#include "engine/core/Scene.h"

namespace game {

void BuildStartupScreen(engine::Scene& scene);

}  // namespace game
