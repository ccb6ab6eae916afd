/*
 * Sets up the city's light for a time of day and keeps the moving part of it current.
 * CityEnvironment gives the fixed look, and CityLighting copies it into the SceneLighting on its
 * own object whenever the daylight is set. Every frame it then replaces only the ground lights,
 * built by CityGroundLights from the stored lamp pools and the tagged car. AddCityLighting puts
 * both components together, and LevelDaylight switches the daylight when its object is enabled.
 */
#include "game/city/CityLight.h"

#include <cmath>
#include <optional>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/scene/SceneLighting.h"
#include "engine/vehicle/VehicleController.h"

namespace game {
namespace {

constexpr glm::vec3 kLampPool{0.55f, 0.42f, 0.22f};  // sodium yellow, added to the road
constexpr float kLampRadius = 7.0f;
constexpr float kLampReach = 1.25f;  // from the post to the head
constexpr glm::vec3 kHeadlights{0.62f, 0.6f, 0.5f};
constexpr float kHeadlightReach = 22.0f;
constexpr glm::vec3 kTailGlow{0.20f, 0.02f, 0.01f}, kBrakeGlow{0.55f, 0.04f, 0.02f};
constexpr float kTailReach = 1.8f;

}  // namespace

// Starts from the engine's defaults, so a field that a case doesn't set, such as glowColor at
// noon, keeps its default.
engine::Environment CityEnvironment(Daylight daylight) {
  engine::Environment e;
  // Distance haze only: it starts well down the street and never greys the near city.
  e.fogStart = 120.0f;
  e.fogEnd = 420.0f;
  e.groundOcclusionHeight = 2.2f;
  e.groundOcclusion = 0.55f;
  switch (daylight) {
    case Daylight::Noon:
      // High, so that the streets between the tall blocks get sun too.
      e.sunDirection = glm::normalize(glm::vec3(-0.30f, -0.92f, 0.26f));
      // A bright sky: a street in the blocks' shade keeps half the light of one in the sun.
      e.sunColor = {0.86f, 0.82f, 0.72f};
      e.ambientSky = {0.66f, 0.71f, 0.80f};
      e.ambientGround = {0.34f, 0.32f, 0.30f};
      e.skyZenith = {0.20f, 0.42f, 0.80f};
      e.skyHorizon = {0.70f, 0.80f, 0.92f};
      // Haze in the horizon's colour lets the far streets fade into the sky.
      e.fogColor = e.skyHorizon;
      e.cloudCover = 0.45f;
      e.cloudColor = {0.98f, 0.98f, 1.0f};
      e.emissionStrength = 0.9f;
      break;
    case Daylight::Evening:
      // A low sun, about 19 degrees up, so shadows run to roughly three times the height of what
      // casts them.
      e.sunDirection = glm::normalize(glm::vec3(0.75f, -0.32f, 0.58f));
      e.sunColor = {1.0f, 0.70f, 0.45f};
      e.ambientSky = {0.36f, 0.36f, 0.48f};
      e.ambientGround = {0.26f, 0.20f, 0.18f};
      e.skyZenith = {0.22f, 0.28f, 0.55f};
      e.skyHorizon = {0.95f, 0.66f, 0.46f};
      e.fogColor = {0.80f, 0.62f, 0.52f};
      e.cloudCover = 0.5f;
      e.cloudColor = {1.0f, 0.74f, 0.60f};
      e.emissionStrength = 1.0f;
      e.glowColor = {0.85f, 0.66f, 0.40f};
      break;
    case Daylight::Night:
      // Moonlight: a faint cool sun, high, so there are still shapes and the shadows stay close
      // under what casts them.
      e.sunDirection = glm::normalize(glm::vec3(-0.2f, -0.95f, -0.25f));
      e.sunColor = {0.16f, 0.19f, 0.28f};
      e.ambientSky = {0.12f, 0.14f, 0.22f};
      e.ambientGround = {0.08f, 0.08f, 0.10f};
      e.skyZenith = {0.02f, 0.03f, 0.09f};
      e.skyHorizon = {0.10f, 0.12f, 0.20f};
      e.skyGround = {0.06f, 0.06f, 0.08f};
      e.fogColor = e.skyHorizon;
      e.cloudCover = 0.35f;
      e.cloudColor = {0.16f, 0.17f, 0.24f};
      e.emissionStrength = 1.25f;
      e.glowColor = {0.88f, 0.68f, 0.40f};
      break;
  }
  return e;
}

// Only Night gives any lights; at noon and in the evening the list is empty. A null car leaves
// just the lamp pools.
std::vector<engine::GroundLight> CityGroundLights(Daylight daylight, std::span<const glm::vec3> lamps,
                                                  const LitCar* car) {
  std::vector<engine::GroundLight> lights;
  if (daylight != Daylight::Night) return lights;
  // The two extra places are for the car's headlights and tail glow.
  lights.reserve(lamps.size() + 2);
  for (const glm::vec3& lamp : lamps) lights.push_back({lamp, kLampPool, kLampRadius, glm::vec2(0.0f), 0.5f});
  if (car) {
    // A car pointing straight up or down has almost no direction on the ground, and normalizing
    // that would give NaN, so +z stands in.
    const glm::vec2 forward = glm::length(car->forward) > 1e-4f ? glm::normalize(car->forward) : glm::vec2(0, 1);
    const glm::vec3 ahead(forward.x, 0.0f, forward.y);
    lights.push_back({car->position + ahead * 1.6f, kHeadlights, kHeadlightReach, forward, 0.42f});
    lights.push_back(
        {car->position - ahead * 2.6f, car->braking ? kBrakeGlow : kTailGlow, kTailReach, glm::vec2(0.0f), 0.5f});
  }
  return lights;
}

// Replaces the whole environment, ground lights included; LateUpdate lays those out again. The
// haze is scaled from fresh values, so repeated calls don't compound: a scale of 2 always gives
// 240 and 840. Without a SceneLighting the daylight is only remembered.
void CityLighting::SetDaylight(Daylight daylight) {
  daylight_ = daylight;
  if (auto* lighting = GetObject().GetComponent<engine::SceneLighting>()) {
    lighting->environment = CityEnvironment(daylight);
    lighting->environment.fogStart *= hazeScale;
    lighting->environment.fogEnd *= hazeScale;
  }
}

// Applies a daylight that was set while the object had no SceneLighting yet, or the default if
// none was set.
void CityLighting::Start() { SetDaylight(daylight_); }

void CityLighting::LateUpdate() {
  auto* lighting = GetObject().GetComponent<engine::SceneLighting>();
  if (!lighting) return;
  std::optional<LitCar> car;
  if (const engine::Object* found = Car()) {
    const engine::Transform& transform = found->transform;
    const glm::vec3 forward = transform.Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    // Zeroing y puts the car's lights on the ground even when the car itself is above it.
    LitCar lit{transform.Position() * glm::vec3(1.0f, 0.0f, 1.0f), glm::vec2(forward.x, forward.z), false};
    if (const auto* controller = found->GetComponent<engine::VehicleController>()) {
      // The speed check keeps a car standing with its brake held on the dim tail glow.
      lit.braking = controller->LastInput().brake > 0.1f && controller->Speed() > 1.0f;
    }
    car = lit;
  }
  // The pointer refers to the local car, so it is good only for the length of this call.
  lighting->environment.groundLights = CityGroundLights(daylight_, lamps, car ? &*car : nullptr);
}

const engine::Object* CityLighting::Car() {
  const engine::World& world = GetWorld();
  // A search that finds nothing is remembered too, so the tree isn't searched every frame. The
  // starting value of carSearched_ is the largest 64-bit number, which makes the first call
  // search. The cached pointer relies on the version changing whenever an object is removed.
  if (world.StructureVersion() != carSearched_) {
    car_ = carTag.empty() ? nullptr : world.FindWithTag(carTag);
    carSearched_ = world.StructureVersion();
  }
  // The active state and the tag are checked on every call, not just after a search.
  return car_ != nullptr && car_->ActiveInHierarchy() && car_->CompareTag(carTag) ? car_ : nullptr;
}

std::vector<glm::vec3> StreetLampPools(const CityLayout& city) {
  std::vector<glm::vec3> pools;
  for (const CityProp& prop : city.Props()) {
    if (prop.kind != CityProp::Kind::Lamp) continue;
    // The head reaches kLampReach metres out over the road, the way the lamp is turned.
    const glm::vec3 out(std::sin(prop.yaw), 0.0f, std::cos(prop.yaw));
    // Yaw 0 moves the pool 1.25 m towards +z from the post, and the height is dropped to the
    // ground.
    pools.push_back(glm::vec3(prop.position.x, 0.0f, prop.position.z) + out * kLampReach);
  }
  return pools;
}

const engine::Environment& AddCityLighting(engine::Scene& scene, Daylight daylight, std::string carTag,
                                           std::vector<glm::vec3> lamps, float hazeScale) {
  engine::Object& object = scene.CreateObject("Lighting");
  engine::SceneLighting& sceneLighting = object.AddComponent<engine::SceneLighting>();
  CityLighting& lighting = object.AddComponent<CityLighting>();
  lighting.carTag = std::move(carTag);
  lighting.hazeScale = hazeScale;
  lighting.lamps = std::move(lamps);
  // Must come last: it needs the SceneLighting in place and reads hazeScale. The reference
  // returned points into that component, so it is valid only as long as the component stays where
  // it is.
  lighting.SetDaylight(daylight);
  return sceneLighting.environment;
}

void LevelDaylight::OnEnable() {
  // Does nothing when the world has no CityLighting.
  if (auto* lighting = GetWorld().FindObjectOfType<CityLighting>()) lighting->SetDaylight(daylight);
}

}  // namespace game
