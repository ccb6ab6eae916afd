// content/menus/garage.json: a price for each of the content's cars.
#include "fuzz/FuzzSupport.h"
#include "game/city/CarModels.h"
#include "game/menus/Garage.h"

namespace {

// Parses each input as the price list for the content's own cars and checks that an accepted list
// has one price per car, none negative.
std::size_t CarCount() {
  // The car list is loaded on the first call only; later inputs reuse the count.
  static const std::size_t count = [] {
    const engine::Result<std::vector<engine::CarModel>> cars = game::LoadCarModels(fuzz::ContentFile("city/cars.json"));
    // Aborts here, before cars->size() could read a failed result.
    fuzz::Check(static_cast<bool>(cars), "the content's cars do not load", cars ? "" : cars.Error());
    return cars->size();
  }();
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const engine::Result<std::vector<int>> prices =
      game::ParseCarPrices("garage.json", fuzz::Text(data, size), CarCount());
  if (!prices) {
    fuzz::CheckMessage(prices.Error(), "garage.json: ");
    return 0;
  }
  fuzz::Check(prices->size() == CarCount(), "not one price per car");
  for (const int price : *prices) fuzz::Check(price >= 0, "a negative price");
  return 0;
}
