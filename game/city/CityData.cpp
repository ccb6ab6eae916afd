/*
 * Reads a city from JSON data and rejects one that the rest of the game could not drive on. The
 * steps in ReadCity depend on each other: roads look up intersections by id, the network check
 * needs the widths and the corner radius as well as the roads, blocks are tested against
 * intersections, and places refer to roads by index. Later steps use the indices stored by earlier
 * ones without checking them again, so a new step belongs after the data it uses.
 */
#include "game/city/CityData.h"

#include <algorithm>
#include <map>
#include <queue>
#include <set>

#include "game/core/DataFile.h"

namespace game {

namespace {

constexpr float kMaxCoordinate = 5000.0f;

// Proper crossing of two segments (touching at shared end points does not count).
bool SegmentsCross(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
  auto cross = [](glm::vec2 u, glm::vec2 v) { return u.x * v.y - u.y * v.x; };
  // Each cross product tells on which side of one segment an end of the other lies. From (0, 0) to
  // (10, 0) against (5, -5) to (5, 5) they are -50, 50, 50 and -50: opposite signs in both pairs,
  // so the segments cross. An end lying on the other line gives zero and fails the strict tests,
  // which is what lets roads share an intersection.
  const float d1 = cross(b - a, c - a);
  const float d2 = cross(b - a, d - a);
  const float d3 = cross(d - c, a - c);
  const float d4 = cross(d - c, b - c);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

void ReadIntersections(const DataField& list, CityData& city) {
  std::set<std::string> ids;
  for (std::size_t i = 0; i < list.Size(); ++i) {
    const DataField item = list[i];
    CityIntersection node;
    node.id = item["id"].String();
    node.position = {item["x"].Float(-kMaxCoordinate, kMaxCoordinate),
                     item["z"].Float(-kMaxCoordinate, kMaxCoordinate)};
    if (!ids.insert(node.id).second) item["id"].Fail("\"" + node.id + "\" is used twice");
    city.intersections.push_back(node);
  }
  // The network check starts its search at intersection 0, so an empty list must not get past
  // here.
  if (city.intersections.size() < 2) list.Fail("needs at least two intersections");
}

void ReadRoads(const DataField& list, CityData& city) {
  std::set<std::pair<int, int>> seen;
  for (std::size_t i = 0; i < list.Size(); ++i) {
    const DataField item = list[i];
    CityRoad road;
    auto end = [&](std::string_view key) {
      const std::string id = item[key].String();
      const int index = city.FindIntersection(id);
      // The index is used unchecked to address vectors later on, so -1 must not leave this
      // function; the code counts on Fail not returning.
      if (index < 0) item[key].Fail("no intersection \"" + id + "\"");
      return index;
    };
    road.from = end("from");
    road.to = end("to");
    if (road.from == road.to) item["to"].Fail("a road must join two different intersections");
    road.lanes = item.IntOr("lanes", 1, 1, 3);
    road.name = item.Has("name") ? item["name"].String() : std::string();
    // The smaller index goes first in the key, so a road from 2 to 5 and one from 5 to 2 count as
    // the same pair.
    if (!seen.insert({std::min(road.from, road.to), std::max(road.from, road.to)}).second) {
      item.Fail("these two intersections are already joined by a road");
    }
    city.roads.push_back(road);
  }
  if (city.roads.empty()) list.Fail("needs at least one road");
}

// Checks the roads as a whole once all have been read: enough roads at each node, enough length,
// no crossings and a connected network.
void CheckRoadNetwork(const DataField& roadsField, const DataField& nodesField, const CityData& city) {
  std::vector<std::vector<int>> neighbours(city.intersections.size());
  std::vector<float> halfWidth(city.intersections.size(), 0.0f);
  for (const CityRoad& road : city.roads) {
    neighbours[road.from].push_back(road.to);
    neighbours[road.to].push_back(road.from);
    // Keeps the widest road at each node, since that one decides how much room the junction takes
    // from the others.
    halfWidth[road.from] = std::max(halfWidth[road.from], city.RoadHalfWidth(road));
    halfWidth[road.to] = std::max(halfWidth[road.to], city.RoadHalfWidth(road));
  }
  for (std::size_t i = 0; i < city.intersections.size(); ++i) {
    // ReadRoads has already refused loops and double roads, so this counts different neighbours.
    if (neighbours[i].size() < 2) {
      nodesField[i].Fail("intersection \"" + city.intersections[i].id +
                         "\" needs at least two roads (traffic cannot turn back), has " +
                         std::to_string(neighbours[i].size()));
    }
  }
  for (std::size_t i = 0; i < city.roads.size(); ++i) {
    const CityRoad& road = city.roads[i];
    const glm::vec2 a = city.intersections[road.from].position;
    const glm::vec2 b = city.intersections[road.to].position;
    // Two junctions of one-lane roads with lanes of 3.5 m and a corner radius of 7 m need 3.5 +
    // 3.5 + 14 + 10 = 31 m between their centres.
    const float needed = halfWidth[road.from] + halfWidth[road.to] + 2.0f * city.cornerRadius + 10.0f;
    if (glm::distance(a, b) < needed) {
      roadsField[i].Fail("too short for its intersections (" + std::to_string(glm::distance(a, b)) + " m, needs " +
                         std::to_string(needed) + ")");
    }
    // Starting after i tests each pair once, and the later road of the two is the one reported.
    for (std::size_t j = i + 1; j < city.roads.size(); ++j) {
      const CityRoad& other = city.roads[j];
      if (SegmentsCross(a, b, city.intersections[other.from].position, city.intersections[other.to].position)) {
        roadsField[j].Fail("crosses roads[" + std::to_string(i) + "] without an intersection");
      }
    }
  }
  // Every intersection must be reachable from the first, so a route always exists.
  std::vector<bool> reached(city.intersections.size(), false);
  // A breadth-first search. Nodes are marked when they are queued, not when they are taken out, so
  // none is queued twice.
  std::queue<int> open;
  open.push(0);
  reached[0] = true;
  while (!open.empty()) {
    const int at = open.front();
    open.pop();
    for (int next : neighbours[at]) {
      if (!reached[next]) {
        reached[next] = true;
        open.push(next);
      }
    }
  }
  for (std::size_t i = 0; i < reached.size(); ++i) {
    if (!reached[i]) {
      nodesField[i].Fail("intersection \"" + city.intersections[i].id + "\" cannot be reached from \"" +
                         city.intersections[0].id + "\" by road");
    }
  }
}

void ReadBlocks(const DataField& list, CityData& city) {
  std::set<std::string> ids;
  for (std::size_t i = 0; i < list.Size(); ++i) {
    const DataField item = list[i];
    CityBlock block;
    block.id = item["id"].String();
    if (!ids.insert(block.id).second) item["id"].Fail("\"" + block.id + "\" is used twice");
    block.min = {item["x0"].Float(-kMaxCoordinate, kMaxCoordinate), item["z0"].Float(-kMaxCoordinate, kMaxCoordinate)};
    block.max = {item["x1"].Float(-kMaxCoordinate, kMaxCoordinate), item["z1"].Float(-kMaxCoordinate, kMaxCoordinate)};
    if (block.max.x - block.min.x < 30.0f) item["x1"].Fail("must be at least 30 m east of x0");
    // The y of these two-dimensional points holds the z coordinate.
    if (block.max.y - block.min.y < 30.0f) item["z1"].Fail("must be at least 30 m north of z0");
    const std::string kind = item["kind"].String();
    if (kind == "buildings") {
      block.kind = BlockKind::Buildings;
      block.minHeight = item["minHeight"].Float(3.0f, 300.0f);
      // The lower limit is the height just read, so minHeight has to be read first and the range
      // cannot be reversed.
      block.maxHeight = item["maxHeight"].Float(block.minHeight, 300.0f);
    } else if (kind == "park") {
      block.kind = BlockKind::Park;
    } else {
      item["kind"].Fail("expected \"buildings\" or \"park\", got \"" + kind + "\"");
    }
    // Without a seed a block takes its place in the list plus one, so inserting a block shifts the
    // default seeds of those after it.
    block.seed = item.IntOr("seed", static_cast<int>(i) + 1, 0, 1 << 30);
    for (const CityIntersection& node : city.intersections) {
      const glm::vec2 p = node.position;
      // A block's edges are the centre lines of its roads, so intersections normally lie on its
      // corners. The margin of 1 m accepts those and small inaccuracies.
      if (p.x > block.min.x + 1.0f && p.x < block.max.x - 1.0f && p.y > block.min.y + 1.0f &&
          p.y < block.max.y - 1.0f) {
        item.Fail("intersection \"" + node.id + "\" lies inside the block");
      }
    }
    city.blocks.push_back(block);
  }
}

void ReadPlaces(const DataField& list, CityData& city) {
  // The free drive always heads for a place other than the one it has reached.
  if (list.Size() < 2) list.Fail("needs at least two places, so that there is somewhere else to go");
  std::set<std::string> names;
  for (std::size_t i = 0; i < list.Size(); ++i) {
    const DataField item = list[i];
    CityPlace place;
    place.name = item["name"].String();
    if (!names.insert(place.name).second) item["name"].Fail("\"" + place.name + "\" is used twice");
    // The limit comes from the number of roads, which is why places are read after them.
    place.road = item["road"].Int(0, static_cast<int>(city.roads.size()) - 1);
    const std::string side = item["side"].String();
    if (side != "forward" && side != "backward") {
      item["side"].Fail("expected \"forward\" or \"backward\", got \"" + side + "\"");
    }
    place.forward = side == "forward";
    // Keeps the place in the middle 60% of the road, away from the junctions at both ends.
    place.at = item["at"].Float(0.2f, 0.8f);
    city.places.push_back(place);
  }
}

CityData ReadCity(const DataField& root) {
  CityData city;
  city.name = root["name"].String();
  city.laneWidth = root.FloatOr("laneWidth", city.laneWidth, 2.5f, 5.0f);
  city.sidewalkWidth = root.FloatOr("sidewalkWidth", city.sidewalkWidth, 1.0f, 8.0f);
  city.kerbHeight = root.FloatOr("kerbHeight", city.kerbHeight, 0.05f, 0.25f);
  city.cornerRadius = root.FloatOr("cornerRadius", city.cornerRadius, 3.0f, 15.0f);
  ReadIntersections(root["intersections"], city);
  ReadRoads(root["roads"], city);
  // The fields are passed along with the city so that a failure can point at the entry in the
  // file. Entries and vectors have equal indices, because each entry read adds one element.
  CheckRoadNetwork(root["roads"], root["intersections"], city);
  ReadBlocks(root["blocks"], city);

  const DataField colors = root["buildingColors"];
  for (std::size_t i = 0; i < colors.Size(); ++i) city.buildingColors.push_back(colors[i].Color());
  if (city.buildingColors.empty()) colors.Fail("needs at least one colour");

  ReadPlaces(root["places"], city);

  const DataField start = root["taxiStart"];
  city.taxiStart = {start["x"].Float(-kMaxCoordinate, kMaxCoordinate),
                    start["z"].Float(-kMaxCoordinate, kMaxCoordinate)};
  city.taxiStartHeading = start["heading"].Float(-360.0f, 360.0f);

  const DataField traffic = root["traffic"];
  city.trafficCars = traffic["cars"].Int(0, 200);
  city.trafficMinKmh = traffic["minKmh"].Float(5.0f, 100.0f);
  // The minimum just read is the lower limit, so equal speeds are accepted and a reversed pair is
  // not.
  city.trafficMaxKmh = traffic["maxKmh"].Float(city.trafficMinKmh, 100.0f);
  city.parkedCars = traffic.IntOr("parked", 0, 0, 500);
  // Leaving out the lights keeps the default times, but once the object is there its three times
  // are read without defaults.
  if (traffic.Has("lights")) {
    const DataField lights = traffic["lights"];
    city.lights.green = lights["green"].Float(4.0f, 120.0f);
    city.lights.amber = lights["amber"].Float(1.0f, 10.0f);
    city.lights.allRed = lights["allRed"].Float(0.5f, 10.0f);
  }
  city.pedestrians = root.IntOr("pedestrians", 0, 0, 500);
  return city;
}

}  // namespace

// A linear search that returns the first match, or -1 if there is none. ReadIntersections refuses
// repeated ids, so in a city that was read the match is the only one.
int CityData::FindIntersection(const std::string& id) const {
  for (std::size_t i = 0; i < intersections.size(); ++i) {
    if (intersections[i].id == id) return static_cast<int>(i);
  }
  return -1;
}

engine::Result<CityData> LoadCityData(const std::string& file) {
  return ReadDataFile([&] { return ReadCity(DataField::Open(file)); });
}

engine::Result<CityData> ParseCityData(const std::string& file, const std::string& text) {
  return ReadDataFile([&] { return ReadCity(DataField::Parse(file, text)); });
}

}  // namespace game
