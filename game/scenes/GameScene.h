#pragma once
#include "engine/core/Scene.h"

namespace game {

// The driving session: the city with the level's traffic, the taxi templates, the level roots
// with their pick-up and drop points and passengers, the cameras, the HUD and the pages.
void BuildGameScene(engine::Scene& scene);

}  // namespace game
