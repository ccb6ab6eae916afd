#pragma once
// The career's levels as content/levels/levels.json writes them (the table's length is the
// career's length): for each level its time limit, starting fuel, passenger count, reward, traffic density, the taxi's
// start and the chain of rides (a pick-up and a drop point each). Points are kerbside spots of
// the city's streets: a named place of the city, or a spot on the road between two
// intersections ({"from": "C3", "to": "D3", "at": 0.4}: 40 % of the way from C3 to D3, at the
// kerb on the right when driving from C3 towards D3). Each level is played at a time of day
// ("daylight": noon, evening or night).
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/city/CityData.h"
#include "game/city/CityLayout.h"
#include "game/city/CityLight.h"
#include "engine/core/Result.h"

struct LevelPoint {
  std::string label;         // the place's name, or "C3-D3 0.40"
  game::CityPose pose;       // where the taxi stops, facing along its lane (y = 0)
  glm::vec3 kerbside{0.0f};  // where a passenger stands, on the pavement beside it
  float toCentre = 0.0f;     // from the spot to the road's centre line (m)
  float roadWidth = 0.0f;    // kerb to kerb (m)
};

struct LevelRide {
  LevelPoint pickup;
  LevelPoint drop;
};

struct LevelInfo {
  std::string name;
  game::Daylight daylight = game::Daylight::Noon;
  int time = 0;        // seconds
  int fuel = 0;        // tank units
  int passengers = 0;  // to deliver; as many as there are rides
  int reward = 0;      // cash
  int traffic = 0;     // traffic cars
  LevelPoint start;
  std::vector<LevelRide> rides;
};

struct LevelTable {
  // Consecutive points of a chain (start, pick-up 1, drop 1, pick-up 2, ...) are at least this
  // far apart (m), so a newly shown point never lies under the standing taxi.
  static constexpr float kMinSpacing = 40.0f;
  std::vector<LevelInfo> levels;

  std::size_t MostPassengers() const;
};

// Reads and checks the file against the city; game::DataError names the file and the field.
engine::Result<LevelTable> LoadLevels(const std::string& file, const game::CityLayout& city);
engine::Result<LevelTable> ParseLevels(const std::string& file, const std::string& text, const game::CityLayout& city);

// content/levels/levels.json
std::string LevelsFilePath();
