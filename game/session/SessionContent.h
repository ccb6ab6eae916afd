#pragma once
// The content the driving session is built from: the city, the car models and the levels,
// read and checked once per run.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/nav/MinimapView.h"
#include "engine/vehicle/CarModel.h"
#include "game/city/CityLayout.h"
#include "game/session/LevelData.h"

struct SessionContent {
  std::shared_ptr<const game::CityLayout> city;
  std::vector<engine::CarModel> cars;
  LevelTable levels;

  // The content of the content folder, or a failure naming the file and the field when a file
  // cannot be used. A successful read is kept for the rest of the run.
  static engine::Result<const SessionContent*> Get();

  // The career's length: the level table's, or 0 when the content cannot be read (the failure
  // is logged; the game's start has checked the content before any scene is built).
  static int LevelCount();

  // The minimap's picture of the city, painted on the first call and shared by every level.
  engine::MapPicture CityMap() const;

 private:
  mutable std::once_flag cityMapPainted_;
  mutable engine::MapPicture cityMap_;
};
