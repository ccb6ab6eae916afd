// content/levels/levels.json, read against the game's own city.
#include <cstdlib>
#include <memory>

#include "fuzz/FuzzSupport.h"
#include "game/city/CityData.h"
#include "game/session/LevelData.h"

namespace {

// Parses each input as a level table against the content's city, which is loaded once, and checks
// that an accepted table has levels whose passenger counts match their rides.
const game::CityLayout& City() {
  static const std::unique_ptr<const game::CityLayout> city = [] {
    engine::Result<game::CityData> data = game::LoadCityData(fuzz::ContentFile("city/city.json"));
    // A broken city aborts the run, since no level could be judged without it.
    fuzz::Check(static_cast<bool>(data), "the content's city does not load", data ? "" : data.Error());
    return std::make_unique<const game::CityLayout>(std::move(*data));
  }();
  return *city;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const engine::Result<LevelTable> levels = ParseLevels("levels.json", fuzz::Text(data, size), City());
  if (!levels) {
    fuzz::CheckMessage(levels.Error(), "levels.json: ");
    return 0;
  }
  fuzz::Check(!levels->levels.empty(), "an empty level table accepted");
  for (const LevelInfo& level : levels->levels) {
    // A level listing three rides must give passengers as 3.
    fuzz::Check(level.passengers == static_cast<int>(level.rides.size()), "a level whose passengers are not its rides");
  }
  return 0;
}
