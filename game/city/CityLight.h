#pragma once
// The city's light at a time of day: sun, sky, clouds, ambient and haze, and the lights on the
// ground: street lamps from the evening on, and the player's headlights and tail lights at
// night.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/scene/Environment.h"
#include "game/city/CityLayout.h"

namespace engine {
class Scene;
}

namespace game {

// The time of day a level is played at.
enum class Daylight { Noon, Evening, Night };

// Sun, sky, clouds, ambient and haze at a time of day. The haze only greys what is far: the
// streets nearby keep their colours.
engine::Environment CityEnvironment(Daylight daylight);

// A car whose lamps light the ground: where it is, the way it faces (x, z), whether it brakes.
struct LitCar {
  glm::vec3 position{0.0f};
  glm::vec2 forward{0.0f, 1.0f};
  bool braking = false;
};

// The ground lights at a time of day: a pool under each lamp once it is dark enough for the
// lamps to be on, and the car's headlights ahead of it and tail lights behind it at night.
std::vector<engine::GroundLight> CityGroundLights(Daylight daylight, std::span<const glm::vec3> lamps,
                                                  const LitCar* car);

// Keeps the scene's lighting at a time of day: sets the scene's SceneLighting when the daylight
// is set, and each frame lays the ground lights out again round the car tagged `carTag`, if
// any is active.
class CityLighting : public engine::Component {
 public:
  std::vector<glm::vec3> lamps;  // where the street lamps light the ground
  std::string carTag;
  float hazeScale = 1.0f;

  void SetDaylight(Daylight daylight);
  Daylight CurrentDaylight() const { return daylight_; }

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  // The car tagged `carTag`, searched for again only when the object tree has changed.
  const engine::Object* Car();

  Daylight daylight_ = Daylight::Noon;
  const engine::Object* car_ = nullptr;
  std::uint64_t carSearched_ = ~std::uint64_t{0};
};

// The scene's lighting object: a SceneLighting at `daylight` kept by a CityLighting that lights
// the ground under `lamps` and round the car tagged `carTag` (none when empty), its haze `hazeScale` times as far
// off as in the streets (a view from high up sees further). Returns the light as it starts.
const engine::Environment& AddCityLighting(engine::Scene& scene, Daylight daylight, std::string carTag,
                                           std::vector<glm::vec3> lamps, float hazeScale = 1.0f);

// Where the city's street lamps light the road: under each lamp's head.
std::vector<glm::vec3> StreetLampPools(const CityLayout& city);

// Sets the scene's daylight (its CityLighting) each time its object becomes active: on the root
// of what is played at that time of day (a level).
class LevelDaylight : public engine::Component {
 public:
  Daylight daylight = Daylight::Noon;

 protected:
  void OnEnable() override;
};

}  // namespace game
