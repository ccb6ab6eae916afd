#pragma once
// Puts the city into a scene: one object "City" with the ground, the blocks (kerbs and
// sidewalks), the buildings and parks as meshes to draw and as static colliders.
#include <memory>

#include "engine/city/CityLayout.h"
#include "engine/core/Scene.h"

namespace engine {

Object& BuildCityObjects(Scene& scene, const CityLayout& layout);

}  // namespace engine
