#pragma once
// The free drive (`taxishift --sandbox`): the taxi in the city with traffic, the chase camera,
// the on-screen driving controls, and the minimap route to a random destination; a new
// destination is picked each time the taxi reaches one. Keys: C changes the camera view, K the
// steering input, E starts or stops the engine, P switches the autopilot, R puts the taxi back
// on the road. Headless runs use the autopilot, which follows the route.
#include <string>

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
};

void BuildFreeDriveScene(engine::Scene& scene, const FreeDriveOptions& options);
// Registers the scene under kFreeDriveScene.
void RegisterFreeDriveScene(engine::World& world, const FreeDriveOptions& options = {});

}  // namespace game
