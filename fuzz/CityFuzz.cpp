// content/city/city.json, and the layout the game builds from it at start.
#include "fuzz/FuzzSupport.h"
#include "game/city/CityData.h"
#include "game/city/CityLayout.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Result<game::CityData> city = game::ParseCityData("city.json", fuzz::Text(data, size));
  if (!city) {
    fuzz::CheckMessage(city.Error(), "city.json: ");
    return 0;
  }
  const game::CityLayout layout(std::move(*city));
  layout.TaxiStart();
  for (const game::CityPlace& place : layout.Data().places) layout.PlacePose(place);
  return 0;
}
