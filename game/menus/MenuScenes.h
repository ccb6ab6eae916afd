#pragma once
// The builders of the "Menu" scene (main menu, settings and level selection over a live view
// of the city) and of the "CarSelection" scene (the garage).
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace game {

void BuildMenuScene(engine::Scene& scene);
void BuildCarSelectionScene(engine::Scene& scene);

}  // namespace game

