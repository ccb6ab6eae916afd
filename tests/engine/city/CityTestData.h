/*
 * Gives tests the paths of the city and cars JSON files under the project's source directory.
 */
#pragma once
#include <string>

#include "engine/city/CityData.h"

namespace engine::testing {

inline std::string ContentCityFile() { return std::string(TAXISHIFT_SOURCE_DIR) + "/content/city/city.json"; }
inline std::string ContentCarsFile() { return std::string(TAXISHIFT_SOURCE_DIR) + "/content/city/cars.json"; }

}  // namespace engine::testing
