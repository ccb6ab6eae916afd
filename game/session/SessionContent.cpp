/*
 * Reads the city, the cars and the levels on the first request and hands every later caller the
 * same object. The levels come after the city because they are loaded against its layout. The
 * minimap picture is put off until somebody asks for it.
 */
#include "game/session/SessionContent.h"

#include <mutex>

#include "engine/core/Log.h"
#include "engine/services/common/Content.h"
#include "game/city/CarModels.h"
#include "game/city/CityData.h"
#include "game/city/CityMap.h"

engine::Result<const SessionContent*> SessionContent::Get() {
  static std::mutex mutex;
  static std::unique_ptr<const SessionContent> loaded;
  // Held through the whole load, so callers arriving together wait for one read instead of each
  // starting their own.
  std::lock_guard<std::mutex> lock(mutex);
  if (loaded) return loaded.get();
  auto content = std::make_unique<SessionContent>();
  engine::Result<game::CityData> city = game::LoadCityData(engine::ContentPath("city/city.json").string());
  if (!city) return city.TakeFailure();
  content->city = std::make_shared<const game::CityLayout>(std::move(*city));
  engine::Result<std::vector<engine::CarModel>> cars =
      game::LoadCarModels(engine::ContentPath("city/cars.json").string());
  if (!cars) return cars.TakeFailure();
  content->cars = std::move(*cars);
  engine::Result<LevelTable> levels = LoadLevels(LevelsFilePath(), *content->city);
  if (!levels) return levels.TakeFailure();
  content->levels = std::move(*levels);
  // Kept only once all three parts are in: a failure above leaves this empty, and the next call
  // reads the files again.
  loaded = std::move(content);
  return loaded.get();
}

int SessionContent::LevelCount() {
  const engine::Result<const SessionContent*> content = Get();
  if (!content) {
    engine::log::Error("levels: ", content.Error());
    return 0;
  }
  return static_cast<int>((*content)->levels.levels.size());
}

engine::MapPicture SessionContent::CityMap() const {
  std::call_once(cityMapPainted_, [this] { cityMap_ = game::RenderCityMap(*city, 1.0f); });
  return cityMap_;
}
