#pragma once
// The builders of the "Menu" scene (main menu, settings and level selection over a live view
// of the city) and of the "CarSelection" scene (the garage).
#include <functional>

#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace game {

void BuildMenuScene(engine::Scene& scene);

// The page of the recorded rides, which the replays' folder builds (the menus may not use it):
// once a builder is set, "Menu" has a "Replays" button under play that opens it. The builder
// makes the page, hidden, on `canvas`; its way back shows `menuPage` again.
inline constexpr const char* kReplaysPageName = "Replays";
using ReplaysPageBuilder = std::function<engine::Object&(engine::Object& canvas, engine::Object& menuPage)>;
void SetReplaysPageBuilder(ReplaysPageBuilder builder);
void BuildCarSelectionScene(engine::Scene& scene);

}  // namespace game
