#pragma once
// The lanes of the city's roads and the connectors that join them across intersections, for
// traffic to follow. Drivers keep to the right; lane 0 of a direction is next to the centre
// line. A connector lists the connectors of its intersection that a car may not be on at the
// same time (their swept car outlines touch).
#include <vector>

#include <glm/glm.hpp>

#include "game/city/CityLayout.h"
#include "game/city/Footprint.h"

namespace game {

struct TrafficPath {
  enum class Kind { Lane, Connector };
  enum class Turn { Straight, Left, Right };
  Kind kind = Kind::Lane;
  std::vector<glm::vec2> points;
  std::vector<float> distances;  // along the path to each point
  float length = 0.0f;
  float speedLimit = 0.0f;  // m/s; 0 for lanes (the driver's own speed)
  // Lanes: the road, its direction and lane number, and the intersection the lane ends at.
  int road = -1;
  bool forward = true;
  int laneIndex = 0;
  int intersection = -1;  // connectors: the intersection they cross
  int from = -1;          // connectors: the lane they leave
  int to = -1;            // connectors: the lane they enter
  Turn turn = Turn::Straight;
  std::vector<int> next;       // lanes: connectors from the end; connectors: {to}
  std::vector<int> conflicts;  // connectors only

  glm::vec2 PointAt(float s) const;
  glm::vec2 DirectionAt(float s) const;
};

class TrafficNetwork {
 public:
  // carHalfSize: half width and half length of the largest traffic car.
  TrafficNetwork(const CityLayout& layout, glm::vec2 carHalfSize);

  const std::vector<TrafficPath>& Paths() const { return paths_; }
  const TrafficPath& Path(int index) const { return paths_[static_cast<std::size_t>(index)]; }
  const std::vector<int>& Lanes() const { return lanes_; }
  glm::vec2 CarHalfSize() const { return carHalfSize_; }
  // The car outline at distance s along a path; beyond either end it carries on straight.
  Footprint CarAt(int path, float s, float inflate = 0.0f) const;
  // Room kept between a stopped car's front and the end of its lane.
  static constexpr float kStopMargin = 0.5f;
  // How many (connector, lane) pairs have a car waiting at the lane's stop line in the way of
  // the connector's sweep; 0 for a sound layout.
  int WaitingClashes() const;

 private:
  void BuildLanes(const CityLayout& layout);
  void BuildConnectors(const CityLayout& layout);
  int AddConnector(int from, int to, TrafficPath::Turn turn, int intersection);
  void FindConflicts();
  std::vector<Footprint> Sweep(int connector) const;

  std::vector<TrafficPath> paths_;
  std::vector<int> lanes_;
  glm::vec2 carHalfSize_;
};

}  // namespace game
