#pragma once
// A top-down picture of the city for the minimap: roads, sidewalks, parks and buildings.
#include "engine/nav/MinimapView.h"
#include "game/city/CityLayout.h"

namespace game {

engine::MapPicture RenderCityMap(const CityLayout& layout, float metersPerPixel = 1.0f);

}  // namespace game
