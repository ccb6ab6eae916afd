#pragma once
// The car models of content/city/cars.json: their looks and a little of their handling.
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/vehicle/CarModel.h"

namespace game {

// Reads and checks the file; a failure names the file and the field at fault.
engine::Result<std::vector<engine::CarModel>> LoadCarModels(const std::string& file);
engine::Result<std::vector<engine::CarModel>> ParseCarModels(const std::string& file, const std::string& text);

}  // namespace game
