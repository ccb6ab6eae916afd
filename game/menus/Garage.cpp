/*
 * Joins the session's car models with their prices from the content folder. LoadGarage gets the
 * car list first, because its length is what ParseCarPrices checks the price list against. A
 * failure at any step goes back to the caller in place of a garage.
 */
#include "game/menus/Garage.h"

#include <limits>
#include <mutex>
#include <optional>

#include "engine/services/common/AtomicFile.h"
#include "engine/services/common/Content.h"
#include "game/session/SessionContent.h"
#include "game/core/DataFile.h"

namespace game {

engine::Result<std::vector<int>> ParseCarPrices(const std::string& file, const std::string& text,
                                                std::size_t carCount) {
  return ReadDataFile([&] {
    const DataField root = DataField::Parse(file, text);
    const DataField prices = root["prices"];
    // Price i belongs to car i, so a list of another length is refused as a whole.
    if (prices.Size() != carCount) {
      prices.Fail("needs " + std::to_string(carCount) + " prices, one per car, not " + std::to_string(prices.Size()));
    }
    std::vector<int> out;
    for (std::size_t i = 0; i < prices.Size(); ++i) out.push_back(prices[i].Int(0, std::numeric_limits<int>::max()));
    return out;
  });
}

engine::Result<Garage> LoadGarage() {
  // The very car list the driving session spawns from.
  engine::Result<const SessionContent*> session = SessionContent::Get();
  if (!session) return session.TakeFailure();
  const std::vector<engine::CarModel>& cars = (*session)->cars;
  // The prices are read once per run, like the session's content; the garage is built anew
  // for every visit.
  static std::mutex mutex;
  static std::optional<std::vector<int>> prices;
  // Held over the test, the read and the copy, so two callers at once cannot both fill the cache.
  std::lock_guard<std::mutex> lock(mutex);
  if (!prices) {
    const std::string file = engine::ContentPath("menus/garage.json").string();
    const engine::Result<std::string> text = engine::ReadWholeFile(file);
    if (!text) return text.TakeFailure();
    engine::Result<std::vector<int>> read = ParseCarPrices(file, *text, cars.size());
    if (!read) return read.TakeFailure();
    // Set only after a successful parse; a failed call leaves the cache empty and the next one
    // reads the file again.
    prices = std::move(*read);
  }
  return Garage{cars, *prices};
}

}  // namespace game
