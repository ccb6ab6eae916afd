#pragma once
// A top-down picture of the city for the minimap: roads, sidewalks, parks and buildings.
#include "engine/city/CityLayout.h"
#include "engine/nav/MinimapView.h"

namespace engine {

MapPicture RenderCityMap(const CityLayout& layout, float metersPerPixel = 1.0f);

}  // namespace engine
