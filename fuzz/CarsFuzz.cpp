// content/city/cars.json: the car models, and the meshes the game builds from each look (the
// taxi's own, and the plain car traffic and the parked cars draw).
#include "engine/render/mesh/Shapes.h"
#include "engine/vehicle/VehicleVisuals.h"
#include "fuzz/FuzzSupport.h"
#include "game/city/CarLooks.h"
#include "game/city/CarModels.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const engine::Result<std::vector<engine::CarModel>> cars = game::ParseCarModels("cars.json", fuzz::Text(data, size));
  if (!cars) {
    fuzz::CheckMessage(cars.Error(), "cars.json: ");
    return 0;
  }
  for (const engine::CarModel& model : *cars) {
    const engine::shapes::CarLook look = engine::ShapeLookOf(model);
    engine::shapes::CarBody(look);
    engine::shapes::CarLights(look);
    game::StandingCarMeshesOf(model);
  }
  return 0;
}
