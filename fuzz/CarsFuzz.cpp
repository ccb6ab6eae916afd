// content/city/cars.json: the car models.
#include "fuzz/FuzzSupport.h"
#include "game/city/CarModels.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const engine::Result<std::vector<engine::CarModel>> cars = game::ParseCarModels("cars.json", fuzz::Text(data, size));
  if (!cars) fuzz::CheckMessage(cars.Error(), "cars.json: ");
  return 0;
}
