#pragma once
// The people of the city: how they look, and the pedestrians who walk round the blocks.
//
// PedestrianSim moves them along the blocks' walkways, each at its own pace and in its own
// direction, keeping to its right to pass the oncoming and falling in behind a slower walker
// ahead. A car near them (the obstacles: the player's) makes them stop short of it and step
// aside, off the line it would drive along, until it has gone. It is deterministic: the same
// city, seed and steps move everyone the same.
#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Random.h"
#include "engine/render/mesh/Shapes.h"
#include "game/city/CityLayout.h"
#include "game/city/Footprint.h"

namespace game {

// The k-th look of the city's people (any k; the looks repeat after a while).
engine::shapes::CharacterLook PersonLook(int k);

struct Pedestrian {
  int walkway = 0;
  float s = 0.0f;          // along the walkway
  int direction = 1;       // +1 counter-clockwise round the block, -1 the other way
  float pace = 1.3f;       // m/s when the way is clear
  float speed = 0.0f;      // now
  float side = 0.0f;       // off the walkway's line, towards the buildings (m)
  float keepRight = 0.0f;  // the side it walks on when nothing is in its way
  int look = 0;
  double walked = 0.0;  // m, for the stride
  glm::vec2 position{0.0f};
  glm::vec2 line{0.0f};  // the walkway's point at s, and its way forward there
  glm::vec2 along{0.0f, 1.0f};
  float heading = 0.0f;   // radians about y, 0 facing +z
  bool avoiding = false;  // stopped for a car or stepping out of its way
};

class PedestrianSim {
 public:
  // Room on either side of a walkway's line: towards the buildings and towards the kerb (m).
  static constexpr float kInnerRoom = 0.55f;
  static constexpr float kOuterRoom = 0.45f;

  PedestrianSim(const CityLayout& layout, int count, std::uint64_t seed, int looks);
  void Step(float dt, std::span<const Footprint> obstacles);
  const std::vector<Pedestrian>& People() const { return people_; }

 private:
  void Pose(Pedestrian& person) const;

  const CityLayout& layout_;
  std::vector<Pedestrian> people_;
  std::vector<std::vector<int>> onWalkway_;  // who walks each walkway
};

}  // namespace game
