#pragma once
// The city as it is written in content/city/city.json: intersections joined by two-way roads,
// rectangular blocks of buildings or parks between them, and named kerbside places for rides.
// Coordinates are metres on the ground plane: x east, z north.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Result.h"

namespace game {

struct CityIntersection {
  std::string id;
  glm::vec2 position{0.0f};
};

struct CityRoad {
  int from = 0;  // intersection indices
  int to = 0;
  int lanes = 1;  // per direction
  std::string name;
};

enum class BlockKind { Buildings, Park };

struct CityBlock {
  std::string id;
  glm::vec2 min{0.0f};  // centre lines of the roads around it
  glm::vec2 max{0.0f};
  BlockKind kind = BlockKind::Buildings;
  float minHeight = 8.0f;
  float maxHeight = 30.0f;
  int seed = 1;
};

// A kerbside point of a road where a ride can start or end.
struct CityPlace {
  std::string name;
  int road = 0;
  bool forward = true;  // on the side of the lanes that run from the road's first intersection
  float at = 0.5f;      // 0 at the first intersection, 1 at the second
};

// The cycle of the traffic lights at every junction of three or more roads: one direction has
// green, then amber, then both have red for a moment before the other direction's turn.
struct TrafficLightTimes {
  float green = 14.0f;  // seconds
  float amber = 3.0f;
  float allRed = 2.0f;
  float Cycle() const { return 2.0f * (green + amber + allRed); }
};

struct CityData {
  std::string name;
  float laneWidth = 3.5f;
  float sidewalkWidth = 3.0f;
  float kerbHeight = 0.15f;
  float cornerRadius = 7.0f;  // room inside intersections for turning
  std::vector<CityIntersection> intersections;
  std::vector<CityRoad> roads;
  std::vector<CityBlock> blocks;
  std::vector<glm::vec3> buildingColors;
  std::vector<CityPlace> places;
  glm::vec2 taxiStart{0.0f};
  float taxiStartHeading = 0.0f;  // degrees, 0 facing north (+z), 90 facing east
  int trafficCars = 40;
  float trafficMinKmh = 30.0f;
  float trafficMaxKmh = 50.0f;
  int parkedCars = 0;  // in bays along the kerbs, as many as there is room for
  TrafficLightTimes lights;
  int pedestrians = 0;  // walking round the blocks

  float RoadHalfWidth(const CityRoad& road) const { return laneWidth * static_cast<float>(road.lanes); }
  int FindIntersection(const std::string& id) const;
};

// Reads and checks a city file; a failure names the file and the field at fault.
engine::Result<CityData> LoadCityData(const std::string& file);
engine::Result<CityData> ParseCityData(const std::string& file, const std::string& text);

}  // namespace game
