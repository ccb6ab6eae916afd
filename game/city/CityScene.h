#pragma once
// Puts the city into a scene: one object "City" with the ground, the blocks (kerbs and
// sidewalks), the buildings and parks as meshes to draw and as static colliders.
#include <memory>

#include "engine/core/Scene.h"
#include "game/city/CityLayout.h"

namespace game {

engine::Object& BuildCityObjects(engine::Scene& scene, const CityLayout& layout);

}  // namespace game
