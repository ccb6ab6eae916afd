#pragma once
// Where the players' cars (objects tagged "Player") stand on the ground, for the city's traffic
// and people to keep clear of: their objects are searched for again only when the object tree
// has changed (they are tagged when their scene is built).
#include <cstdint>
#include <vector>

#include "game/city/Footprint.h"

namespace engine {
class Object;
class World;
}  // namespace engine

namespace game {

class PlayerCars {
 public:
  // The footprint of each active player's car: its body's size when it has a vehicle
  // controller, a car's size otherwise.
  std::vector<Footprint> Footprints(const engine::World& world);

 private:
  std::vector<engine::Object*> players_;
  std::uint64_t version_ = ~std::uint64_t{0};
};

}  // namespace game
