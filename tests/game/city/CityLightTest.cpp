// The city's light by time of day: lamp pools and the car's lights only at night, a brighter
// glow when braking, and haze that only greys the distance.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/render/scene/SceneLighting.h"
#include "game/city/CityLight.h"

namespace game {
namespace {

TEST(CityLightTest, NightLightsArePresentOnlyAtNight) {
  const std::vector<glm::vec3> lamps = {{0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 40.0f}, {12.0f, 0.0f, 10.0f}};
  const LitCar car{{5.0f, 0.0f, 5.0f}, {0.0f, 1.0f}, false};
  struct Case {
    Daylight daylight;
    const LitCar* car;
    std::size_t lights;
  };
  const Case cases[] = {
      {Daylight::Noon, &car, 0},
      {Daylight::Evening, &car, 0},
      {Daylight::Night, nullptr, 3},
      {Daylight::Night, &car, 5},
  };
  for (const Case& c : cases) {
    const std::vector<engine::GroundLight> lights = CityGroundLights(c.daylight, lamps, c.car);
    EXPECT_EQ(lights.size(), c.lights) << static_cast<int>(c.daylight);
  }
  const std::vector<engine::GroundLight> night = CityGroundLights(Daylight::Night, lamps, &car);
  for (std::size_t i = 0; i < lamps.size(); ++i) EXPECT_EQ(night[i].position, lamps[i]) << "a pool under each lamp";
  // The headlights: a cone ahead of the car, along its heading.
  const engine::GroundLight& head = night[3];
  EXPECT_GT(head.position.z, car.position.z);
  EXPECT_EQ(head.direction, car.forward);
  EXPECT_GT(head.radius, 10.0f);
  // The tail lights behind it.
  EXPECT_LT(night[4].position.z, car.position.z);
}

// The lighting keeps the car it found between frames: it must still find a car that comes later,
// follow it as it moves, and drop it when it goes.
TEST(CityLightTest, TheSceneLightingFollowsTheTaggedCar) {
  engine::World world;
  world.RegisterScene("Night", [](engine::Scene& scene) { AddCityLighting(scene, Daylight::Night, "Player", {}); });
  world.LoadScene("Night");
  world.RunFrames(1);
  const auto lights = [&] { return world.FindObjectOfType<engine::SceneLighting>()->environment.groundLights; };
  EXPECT_TRUE(lights().empty()) << "no car, no lamps";

  engine::Object& car = world.CreateObject("Taxi");
  car.tag = "Player";
  car.transform.localPosition = {30.0f, 0.0f, 0.0f};
  world.RunFrames(1);
  ASSERT_EQ(lights().size(), 2u) << "a car made after the lighting is found";
  EXPECT_GT(lights()[0].position.x, 25.0f);

  car.transform.localPosition = {-30.0f, 0.0f, 0.0f};
  world.RunFrames(1);
  ASSERT_EQ(lights().size(), 2u);
  EXPECT_LT(lights()[0].position.x, -25.0f) << "the lights move with the car";

  car.SetActive(false);
  world.RunFrames(1);
  EXPECT_TRUE(lights().empty()) << "an inactive car lights nothing";
}

TEST(CityLightTest, BrakingGlowsBrighterThanTheTailLights) {
  const LitCar cruising{{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f}, false};
  LitCar braking = cruising;
  braking.braking = true;
  const float tail = CityGroundLights(Daylight::Night, {}, &cruising).back().color.r;
  const float brake = CityGroundLights(Daylight::Night, {}, &braking).back().color.r;
  EXPECT_GT(brake, tail * 1.5f);
}

TEST(CityLightTest, TheTimesOfDayDifferAndTheHazeOnlyGreysTheDistance) {
  const engine::Environment noon = CityEnvironment(Daylight::Noon);
  const engine::Environment evening = CityEnvironment(Daylight::Evening);
  const engine::Environment night = CityEnvironment(Daylight::Night);
  for (const engine::Environment* e : {&noon, &evening, &night}) {
    EXPECT_GE(e->fogStart, 100.0f) << "no fog in the near streets";
    EXPECT_GT(e->fogEnd, e->fogStart + 200.0f);
    EXPECT_GT(e->cloudCover, 0.0f) << "a sky with clouds";
    EXPECT_GT(e->groundOcclusionHeight, 0.0f) << "walls darken where they meet the street";
  }
  EXPECT_GT(-noon.sunDirection.y, -evening.sunDirection.y) << "the evening sun is lower";
  EXPECT_GT(noon.sunColor.r, night.sunColor.r * 3.0f) << "the night is dark";
  EXPECT_GT(night.emissionStrength, noon.emissionStrength) << "lamps and windows stand out at night";
  EXPECT_GT(night.glowColor.r, noon.glowColor.r) << "lit windows at night, glass by day";
}

}  // namespace
}  // namespace game
