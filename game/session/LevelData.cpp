/*
 * Turns the level file into a LevelTable and checks it against the city on the way. LoadLevels and
 * ParseLevels differ only in where the text comes from; both run ReadLevels, which calls
 * ParseLevel for each entry, and that calls ParsePoint for the start and both ends of each ride. A
 * failed check calls Fail on the field concerned, and the code after it relies on Fail not
 * returning.
 */
#include "game/session/LevelData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/core/DataFile.h"
#include "engine/services/common/Content.h"

namespace {

// How far from the lane's centre a waiting passenger stands: half a lane to the kerb, then a
// step onto the pavement.
constexpr float kPavementStep = 1.2f;

// Unit vector to the right of a heading in radians; its y component is world z. Heading 0 gives
// (1, 0), a quarter turn gives (0, -1).
glm::vec2 Right(float heading) { return {std::cos(heading), -std::sin(heading)}; }

// Callers use the result as an index without another check, so an unknown id has to end here.
int FindIntersection(const game::DataField& field, const game::CityData& data) {
  const std::string id = field.String();
  const int index = data.FindIntersection(id);
  if (index < 0) field.Fail("no intersection \"" + id + "\" in the city");
  return index;
}

LevelPoint ParsePoint(const game::DataField& field, const game::CityLayout& city) {
  const game::CityData& data = city.Data();
  LevelPoint point;
  game::CityPlace place;
  // A named place wins: when "place" is present, "from", "to" and "at" are not read.
  if (field.Has("place")) {
    const game::DataField name = field["place"];
    const std::string wanted = name.String();
    auto found = std::find_if(data.places.begin(), data.places.end(),
                              [&](const game::CityPlace& p) { return p.name == wanted; });
    if (found == data.places.end()) name.Fail("no place \"" + wanted + "\" in the city");
    place = *found;
    point.label = wanted;
  } else {
    const int from = FindIntersection(field["from"], data);
    const int to = FindIntersection(field["to"], data);
    // A road is stored once, in one direction, but a point may name its ends in either order, so
    // both are tried.
    auto road = std::find_if(data.roads.begin(), data.roads.end(), [&](const game::CityRoad& r) {
      return (r.from == from && r.to == to) || (r.from == to && r.to == from);
    });
    if (road == data.roads.end()) {
      field.Fail("no road joins " + data.intersections[static_cast<std::size_t>(from)].id + " and " +
                 data.intersections[static_cast<std::size_t>(to)].id);
    }
    place.road = static_cast<int>(road - data.roads.begin());
    // For a road stored from D3 to C3, a point from C3 to D3 gets forward = false. Its "at" is
    // kept as written, not turned into 1 - at.
    place.forward = road->from == from;
    place.at = field["at"].Float(0.1f, 0.9f);
    char label[64];
    // snprintf cuts a label that would not fit the buffer; the road was already found by index, so
    // only the text suffers.
    std::snprintf(label, sizeof(label), "%s-%s %.2f", data.intersections[static_cast<std::size_t>(from)].id.c_str(),
                  data.intersections[static_cast<std::size_t>(to)].id.c_str(), static_cast<double>(place.at));
    point.label = label;
  }
  point.pose = city.PlacePose(place);
  const game::CityRoad& road = data.roads[static_cast<std::size_t>(place.road)];
  point.roadWidth = 2.0f * data.RoadHalfWidth(road);
  point.toCentre = data.RoadHalfWidth(road) - data.laneWidth * 0.5f;
  const glm::vec2 spot(point.pose.position.x, point.pose.position.z);
  // With lanes of 3.5 m this is 1.75 + 1.2 = 2.95 m to the right of the lane's middle. The vec2
  // holds x and z, which is why its y goes into the third component below.
  const glm::vec2 kerbside = spot + Right(point.pose.heading) * (data.laneWidth * 0.5f + kPavementStep);
  if (!city.OnBlock(kerbside)) field.Fail("no pavement beside " + point.label + " for a passenger to stand on");
  point.kerbside = {kerbside.x, data.kerbHeight, kerbside.y};
  return point;
}

LevelInfo ParseLevel(const game::DataField& field, const game::CityLayout& city) {
  LevelInfo level;
  level.name = field["name"].String();
  level.time = field["time"].Int(10, 3600);
  level.fuel = field["fuel"].Int(1, 1000);
  level.reward = field["reward"].Int(0, 1000000);
  level.traffic = field["traffic"].Int(0, 200);
  const game::DataField daylight = field["daylight"];
  const std::string time = daylight.String();
  if (time == "noon") {
    level.daylight = game::Daylight::Noon;
  } else if (time == "evening") {
    level.daylight = game::Daylight::Evening;
  } else if (time == "night") {
    level.daylight = game::Daylight::Night;
  } else {
    daylight.Fail("expected noon, evening or night, got \"" + time + "\"");
  }
  level.start = ParsePoint(field["start"], city);
  const game::DataField rides = field["rides"];
  if (rides.Size() == 0) rides.Fail("a level needs at least one ride");
  for (std::size_t i = 0; i < rides.Size(); ++i) {
    level.rides.push_back({ParsePoint(rides[i]["pickup"], city), ParsePoint(rides[i]["drop"], city)});
  }
  const game::DataField passengers = field["passengers"];
  level.passengers = passengers.Int(1, 20);
  // The file states the count as well as the rides, and the two must agree: 3 passengers with 2
  // rides is refused. As the count ends at 20, so does the number of rides.
  if (static_cast<std::size_t>(level.passengers) != level.rides.size()) {
    passengers.Fail(std::to_string(level.passengers) + " passengers but " + std::to_string(level.rides.size()) +
                    " rides");
  }
  // Consecutive points far enough apart.
  std::vector<std::pair<const LevelPoint*, std::string>> chain{{&level.start, "start"}};
  // Two rides give five points and four gaps to check. The chain keeps pointers into level.rides,
  // so no ride may be added once it is being built.
  for (std::size_t i = 0; i < level.rides.size(); ++i) {
    chain.emplace_back(&level.rides[i].pickup, "rides[" + std::to_string(i) + "].pickup");
    chain.emplace_back(&level.rides[i].drop, "rides[" + std::to_string(i) + "].drop");
  }
  for (std::size_t i = 1; i < chain.size(); ++i) {
    // Straight-line distance between neighbours in the chain, not the way along the streets;
    // points further apart in the order, such as two pick-ups, are not compared. The message drops
    // decimals, so 39.7 m reads as 39 m.
    const float gap = glm::distance(chain[i - 1].first->pose.position, chain[i].first->pose.position);
    if (gap < LevelTable::kMinSpacing) {
      field.Fail(chain[i].second + " is " + std::to_string(static_cast<int>(gap)) + " m from " + chain[i - 1].second +
                 "; consecutive points must be at least " + std::to_string(static_cast<int>(LevelTable::kMinSpacing)) +
                 " m apart");
    }
  }
  return level;
}

}  // namespace

// Counts rides, which ParseLevel has made equal to the passenger count. An empty table gives 0.
std::size_t LevelTable::MostPassengers() const {
  std::size_t most = 0;
  for (const LevelInfo& level : levels) most = std::max(most, level.rides.size());
  return most;
}

static LevelTable ReadLevels(const game::DataField& root, const game::CityLayout& city) {
  const game::DataField levels = root["levels"];
  if (levels.Size() == 0) levels.Fail("needs at least one level");
  LevelTable table;
  for (std::size_t i = 0; i < levels.Size(); ++i) table.levels.push_back(ParseLevel(levels[i], city));
  return table;
}

engine::Result<LevelTable> ParseLevels(const std::string& file, const std::string& text, const game::CityLayout& city) {
  // Parsing itself happens inside the callable, so errors from reading the text and from the level
  // checks both arise under ReadDataFile.
  return game::ReadDataFile([&] { return ReadLevels(game::DataField::Parse(file, text), city); });
}

engine::Result<LevelTable> LoadLevels(const std::string& file, const game::CityLayout& city) {
  return game::ReadDataFile([&] { return ReadLevels(game::DataField::Open(file), city); });
}

std::string LevelsFilePath() { return engine::ContentPath("levels/levels.json").string(); }
