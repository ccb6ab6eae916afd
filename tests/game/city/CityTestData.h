#pragma once
// The shipped city and car models, for tests that build on them.
#include <stdexcept>
#include <string>
#include <vector>

#include "game/city/CarModels.h"
#include "game/city/CityData.h"

namespace game::testing {

inline std::string ContentCityFile() { return std::string(TAXISHIFT_SOURCE_DIR) + "/content/city/city.json"; }
inline std::string ContentCarsFile() { return std::string(TAXISHIFT_SOURCE_DIR) + "/content/city/cars.json"; }

// A file that does not load fails the test with its message.
inline CityData ShippedCity() {
  engine::Result<CityData> city = LoadCityData(ContentCityFile());
  if (!city) throw std::runtime_error(city.Error());
  return std::move(*city);
}
inline std::vector<engine::CarModel> ShippedCars() {
  engine::Result<std::vector<engine::CarModel>> cars = LoadCarModels(ContentCarsFile());
  if (!cars) throw std::runtime_error(cars.Error());
  return std::move(*cars);
}

}  // namespace game::testing
