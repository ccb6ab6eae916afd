#pragma once
#include <string>

#include "game/city/CityData.h"

namespace game::testing {

inline std::string ContentCityFile() { return std::string(TAXISHIFT_SOURCE_DIR) + "/content/city/city.json"; }
inline std::string ContentCarsFile() { return std::string(TAXISHIFT_SOURCE_DIR) + "/content/city/cars.json"; }

}  // namespace game::testing
