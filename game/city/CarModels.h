#pragma once
// The car models of content/city/cars.json: their looks and a little of their handling.
#include <string>
#include <vector>

#include "engine/vehicle/CarModel.h"

namespace game {

// Reads and checks the file; DataError names the file and the field at fault.
std::vector<engine::CarModel> LoadCarModels(const std::string& file);
std::vector<engine::CarModel> ParseCarModels(const std::string& file, const std::string& text);

}  // namespace game
