/*
 * Runs the traffic simulation inside a scene and shows its result. Awake builds the network,
 * signals and simulation from the city's data, Start spawns the cars and makes an object for each,
 * and every fixed step then advances the simulation, moves the objects and updates the lamps.
 * Position, heading and speed come from the simulation and the objects follow it; the players'
 * footprints go the other way, as obstacles. A car's index in the simulation is also its index in
 * objects_, wheels_ and wheelTurn_, so these lists must grow together and in that order.
 */
#include "game/city/TrafficManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Colliders.h"
#include "engine/render/mesh/MeshBuilder.h"
#include "engine/render/mesh/Shapes.h"
#include "engine/render/scene/MeshRenderer.h"
#include "game/city/CarLooks.h"

namespace game {

namespace {

// Takes the largest width and the largest length separately, starting from 0.9 by 2.2 as a floor.
// Half sizes of 1.0 by 2.1 and 0.85 by 2.5 give 1.0 by 2.5, a size that covers both though neither
// model has it.
glm::vec2 LargestHalfSize(const std::vector<engine::CarModel>& models) {
  glm::vec2 half(0.9f, 2.2f);
  for (const engine::CarModel& model : models) {
    half = glm::max(half, glm::vec2(model.look.bodyHalfExtents.x, model.look.bodyHalfExtents.z));
  }
  return half;
}

}  // namespace

TrafficManager::TrafficManager(std::shared_ptr<const CityLayout> city, std::vector<engine::CarModel> models, int cars,
                               std::uint64_t seed)
    : city_(std::move(city)), models_(std::move(models)), wanted_(cars), seed_(seed) {}

// Copies the settings alone and shares the city. Network, signals, simulation and car lists stay
// empty, so the copy builds its own in Awake and Start and never points at the objects of the one
// it came from.
TrafficManager::TrafficManager(const TrafficManager& other)
    : engine::Component(other),
      city_(other.city_),
      models_(other.models_),
      wanted_(other.wanted_),
      seed_(other.seed_) {}

void TrafficManager::Awake() {
  // One default model keeps the list from being empty, since MakeCar takes the car's model number
  // modulo its size.
  if (models_.empty()) models_.push_back(engine::CarModel{});
  network_ = std::make_shared<TrafficNetwork>(*city_, LargestHalfSize(models_));
  TrafficSettings settings;
  settings.minSpeedKmh = city_->Data().trafficMinKmh;
  settings.maxSpeedKmh = city_->Data().trafficMaxKmh;
  settings.seed = seed_;
  signals_ = std::make_unique<TrafficSignals>(*city_);
  // The simulation is handed the network and the signals without owning them, so both must exist
  // first. As sim_ is declared after them, it is also destroyed before them.
  sim_ = std::make_unique<TrafficSim>(*network_, settings, signals_.get());
}

void TrafficManager::Start() {
  // A negative count means the city's own figure; zero is a real request for no cars.
  const int wanted = wanted_ >= 0 ? wanted_ : city_->Data().trafficCars;
  sim_->Spawn(wanted, Obstacles(), static_cast<int>(models_.size()));
  for (std::size_t i = 0; i < sim_->Cars().size(); ++i) MakeCar(sim_->Cars()[i], i);
  engine::Object& lamps = GetWorld().CreateObject("Signal Lamps");
  lamps.SetParent(&GetObject());
  engine::MeshRenderer& renderer = lamps.AddComponent<engine::MeshRenderer>(
      engine::shapes::SignalLamp(), engine::Material{glm::vec4(1.0f), "", 1.0f});
  // One renderer draws the same lamp mesh at each entry of its instances list, which LightLamps
  // refills.
  renderer.instanced = true;
  renderer.drawDistance = 200.0f;
  lamps_ = &renderer;
  LightLamps();
}

void TrafficManager::LightLamps() {
  engine::MeshRenderer* renderer = lamps_.Get();
  if (renderer == nullptr) return;
  const std::vector<CitySignal>& signals = signals_->Signals();
  if (lampPlaces_.size() != signals.size()) PlaceLamps();
  // A difference in size forces the first fill, when shown_ is still empty. After that the
  // instances are rebuilt only in a step where some light differs from the one last shown.
  bool changed = shown_.size() != signals.size();
  shown_.resize(signals.size());
  for (std::size_t i = 0; i < signals.size(); ++i) {
    const SignalLight light = signals_->Light(i, sim_->Time());
    changed = changed || light != shown_[i];
    shown_[i] = light;
  }
  if (!changed) return;
  static const glm::vec4 kLit[] = {{0.35f, 1.0f, 0.55f, 1.0f}, {1.0f, 0.72f, 0.12f, 1.0f}, {1.0f, 0.16f, 0.12f, 1.0f}};
  renderer->instances.clear();
  for (std::size_t i = 0; i < signals.size(); ++i) {
    // The lamps run red, amber, green on each head.
    const std::size_t lit = shown_[i] == SignalLight::Red ? 0 : shown_[i] == SignalLight::Amber ? 1 : 2;
    const std::vector<glm::mat4>& places = lampPlaces_[i];
    // Every three places make one head, so six places give heads starting at 0 and 3, each with
    // one lit lamp. The place comes from lit but the colour from the enum's value, so reordering
    // SignalLight would change the colours and not the places.
    for (std::size_t head = 0; head + 2 < places.size(); head += 3) {
      renderer->instances.push_back({places[head + lit], kLit[static_cast<int>(shown_[i])]});
    }
  }
}

// LightLamps calls this when the number of signals differs from the stored places, so the matrices
// are worked out once and reused while that number stays the same.
void TrafficManager::PlaceLamps() {
  const float kerb = city_->Data().kerbHeight;
  lampPlaces_.clear();
  for (const CitySignal& signal : signals_->Signals()) {
    const glm::mat4 pole =
        engine::Place({signal.pole.x, kerb, signal.pole.y}, glm::angleAxis(signal.facing, glm::vec3(0, 1, 0)));
    std::vector<glm::mat4>& places = lampPlaces_.emplace_back();
    for (const glm::vec3& lamp : engine::shapes::SignalLampPositions(signal.reach)) {
      // The lamp positions are relative to the pole, so the pole's matrix must come first: it
      // turns them to the signal's facing and then moves them to the pole's foot at kerb height.
      places.push_back(pole * engine::Place(lamp));
    }
  }
}

// Builds a model's meshes on the first request for it. Adding to a std::map leaves its other
// entries where they are, so a reference returned earlier stays valid.
const PlainCarMeshes& TrafficManager::MeshesOf(std::size_t model) {
  auto [it, added] = meshes_.try_emplace(model);
  if (added) it->second = PlainCarMeshesOf(models_[model]);
  return it->second;
}

void TrafficManager::MakeCar(const TrafficCar& car, std::size_t index) {
  engine::World& world = GetWorld();
  const std::size_t modelIndex = static_cast<std::size_t>(car.model) % models_.size();
  const engine::CarModel& model = models_[modelIndex];
  engine::Object& object = world.CreateObject("Traffic Car " + std::to_string(index));
  // Made inactive and switched on when complete, so colliders wake as what they are.
  object.SetActive(false);
  object.SetParent(&GetObject());
  object.tag = kTrafficTag;
  const glm::vec3 body = model.look.bodyHalfExtents * 2.0f;
  const float height = (model.look.bodyHalfExtents.y + model.look.cabinHalfExtents.y) * 2.0f;
  // The object stands on the road: its origin is on the ground.
  engine::Rigidbody& rigidbody = object.AddComponent<engine::Rigidbody>();
  rigidbody.mass = model.handling.mass;
  rigidbody.SetKinematic(true);
  rigidbody.filter = engine::CollisionFilter::Agent();
  // The box starts 0.45 above the road. Half heights of 0.3 for the body and 0.25 for the cabin
  // give a height of 1.1, so it reaches from 0.45 to 1.55.
  object.AddComponent<engine::BoxCollider>(glm::vec3(body.x, height, body.z),
                                           glm::vec3(0.0f, 0.45f + height * 0.5f, 0.0f));
  // With the same centre as the solid box, the volume stands out by 0.25 at each side, 0.3 at each
  // end and 0.2 above and below.
  engine::BoxCollider& volume = object.AddComponent<engine::BoxCollider>(
      glm::vec3(body.x + 0.5f, height + 0.4f, body.z + 0.6f), glm::vec3(0.0f, 0.45f + height * 0.5f, 0.0f));
  volume.isTrigger = true;
  volume.useDefaultFilter = false;
  volume.filter = {engine::collision_group::kTrigger, engine::collision_group::kDefault};

  // Every car of a model draws the same meshes, its paint a tint: cars of one model in any
  // paint draw together.
  const engine::Material paint{PlainPaint(index)};
  const engine::shapes::CarLook look = PlainCarLook(model);
  const PlainCarMeshes& meshes = MeshesOf(modelIndex);
  // Near by, the car in its parts; further off, a stand-in of a few boxes.
  auto part = [&](const char* name, engine::Object& parent, glm::vec3 at, const engine::MeshRef& mesh,
                  engine::Material material = {}) -> engine::Object& {
    engine::Object& piece = world.CreateObject(name);
    piece.SetParent(&parent);
    piece.transform.localPosition = at;
    piece.AddComponent<engine::MeshRenderer>(mesh, std::move(material)).drawDistance = kDetailReach;
    return piece;
  };
  engine::Object& shell = part("Body", object, glm::vec3(0.0f), meshes.paint, paint);
  part("Trim", shell, glm::vec3(0.0f), meshes.rest);
  part("Lights", shell, glm::vec3(0.0f), meshes.lights, engine::Material{glm::vec4(1.0f), "", 1.0f});
  part("Door", object, engine::shapes::CarDoorHinge(look), meshes.door, paint);
  std::vector<engine::Object*> wheels;
  for (const glm::vec3& at : engine::shapes::CarWheelPositions(look))
    wheels.push_back(&part("Wheel", object, at, meshes.wheel));
  engine::Object& far = world.CreateObject("Far");
  far.SetParent(&object);
  far.AddComponent<engine::MeshRenderer>(meshes.far, paint).drawBeyond = kDetailReach;
  // Place looks the car up in all three lists by index, so the entries must be added before it is
  // called.
  wheels_.push_back(std::move(wheels));
  wheelTurn_.push_back(0.0f);
  objects_.push_back(&object);
  Place(index);
  object.SetActive(true);
}

void TrafficManager::Place(std::size_t index) {
  const TrafficCar& car = sim_->Cars()[index];
  engine::Object& object = *objects_[index];
  // The city's plan is two-dimensional: its y is the world's z.
  object.transform.SetPositionAndRotation({car.position.x, 0.0f, car.position.y},
                                          glm::angleAxis(car.heading, glm::vec3(0.0f, 1.0f, 0.0f)));
  // Distance over radius gives the angle in radians: with 0.34 as the radius, a step of 0.17 adds
  // half a radian. The angle is kept per car because each step sets the rotation outright instead
  // of adding to it.
  wheelTurn_[index] += car.speed * GetWorld().kFixedStep / 0.34f;
  for (engine::Object* wheel : wheels_[index]) {
    wheel->transform.localRotation = glm::angleAxis(wheelTurn_[index], glm::vec3(1.0f, 0.0f, 0.0f));
  }
}

// The simulation steps first, so that the cars and the lamps, whose state is read at the
// simulation's time, both show the same moment.
void TrafficManager::FixedUpdate() {
  if (!sim_) return;
  sim_->Step(GetWorld().kFixedStep, Obstacles());
  for (std::size_t i = 0; i < objects_.size(); ++i) Place(i);
  LightLamps();
}

}  // namespace game
