#pragma once
// The free drive (`taxishift --sandbox`): the taxi in the city with traffic, the chase camera,
// the on-screen driving controls, and the minimap route to a random destination; a new
// destination is picked each time the taxi reaches one. Keys: C changes the camera view, K the
// steering input, E starts or stops the engine, P switches the autopilot, R puts the taxi back
// on the road. Headless runs use the autopilot, which follows the route.
#include <memory>
#include <string>
#include <vector>

#include "engine/vehicle/CarModel.h"
#include "game/city/CityLayout.h"

namespace engine {
class Scene;
class World;
}  // namespace engine

namespace game {

inline constexpr const char* kFreeDriveScene = "Sandbox";

struct FreeDriveOptions {
  bool autopilot = false;
  int car = 0;             // which car model
  unsigned seed = 1;       // destinations and traffic
  std::string contentDir;  // empty: the game's content folder
  // The city and the car models when the caller has read them already (the game's start has);
  // without them both are read from `contentDir`.
  std::shared_ptr<const CityLayout> city;
  std::vector<engine::CarModel> cars;
};

void BuildFreeDriveScene(engine::Scene& scene, const FreeDriveOptions& options);
// Registers the scene under kFreeDriveScene.
void RegisterFreeDriveScene(engine::World& world, const FreeDriveOptions& options = {});

}  // namespace game
