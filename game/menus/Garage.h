#pragma once
// The garage's configuration: the car models "GameScene" spawns, in its order (from
// content/city/cars.json) and the price of each from content/menus/garage.json.
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/vehicle/CarModel.h"

namespace game {

struct Garage {
  std::vector<engine::CarModel> cars;
  std::vector<int> prices;  // one per car, in cash
};

// The prices of `file` (text `text`): one whole number from 0 up for each of `carCount` cars.
engine::Result<std::vector<int>> ParseCarPrices(const std::string& file, const std::string& text, std::size_t carCount);
// Both files from the content folder (the prices read once per run); a failure names the file
// and the field.
engine::Result<Garage> LoadGarage();

}  // namespace game
