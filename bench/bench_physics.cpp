// One fixed physics step of the driving scene: the taxi on its raycast wheels, 40 traffic cars
// (kinematic bodies with their trigger volumes, moved along their lanes) and all of the city's
// colliders. Also the traffic logic step on its own.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/PhysicsWorld.h"
#include "engine/vehicle/Vehicle.h"
#include "game/city/CarModels.h"
#include "game/city/CityLayout.h"
#include "game/city/TrafficSim.h"

namespace {

using namespace engine;
using namespace game;

// An absolute path fixed at build time, so the benchmark finds the content whatever directory it
// is run from.
const std::string kContent = std::string(TAXISHIFT_SOURCE_DIR) + "/content/city/";

// The loaded content, or the program ends naming what is wrong.
template <class T>
T Loaded(Result<T> result) {
  if (!result) {
    std::fprintf(stderr, "bench_physics: %s\n", result.Error().c_str());
    std::exit(1);
  }
  return std::move(*result);
}

// The members are initialised in the order they are declared, which the constructor depends on:
// the network is built from the layout, and the traffic from the network. The world comes first
// and so is destroyed last, after the vehicle built on it.
struct DrivingScene {
  DrivingScene()
      : layout(Loaded(LoadCityData(kContent + "city.json"))),
        models(Loaded(LoadCarModels(kContent + "cars.json"))),
        network(layout, {0.95f, 2.4f}),
        traffic(network, {}) {
    for (const TriangleMesh& mesh : {layout.GroundMesh(), layout.BlockMesh(), layout.BuildingMesh()}) {
      RigidBodyDesc desc;
      desc.shape = Shape::MeshOf(mesh);
      world.AddBody(desc);
    }
    const CityPose start = layout.TaxiStart();
    // Placed 0.8 above the start position and dropped onto its wheels by the settling steps below.
    taxi = std::make_unique<Vehicle>(world, models[0], start.position + glm::vec3(0.0f, 0.8f, 0.0f),
                                     glm::angleAxis(start.heading, glm::vec3(0, 1, 0)));
    taxi->engine.StartEngine();
    traffic.Spawn(40, {}, static_cast<int>(models.size()));
    for (const TrafficCar& car : traffic.Cars()) {
      const CarLook& look = models[static_cast<std::size_t>(car.model)].look;
      RigidBodyDesc body;
      body.shape = Shape::Box(look.bodyHalfExtents);
      body.mass = 1200.0f;
      body.kinematic = true;
      // Entry i of bodies and of volumes belongs to car i of the traffic, which MoveTraffic relies
      // on.
      bodies.push_back(&world.AddBody(body));
      TriggerDesc volume;
      // Grown by 0.3 on every side, so a half extent of 0.9 becomes 1.2.
      volume.shape = Shape::Box(look.bodyHalfExtents + glm::vec3(0.3f));
      volume.filter = {collision_group::kTrigger, collision_group::kDefault};
      volumes.push_back(&world.AddTrigger(volume));
    }
    // Step() leaves the traffic logic alone, so the cars stand at their spawn poses meanwhile.
    for (int i = 0; i < 100; ++i) Step();  // settle, engine running
  }

  void MoveTraffic() {
    for (std::size_t i = 0; i < bodies.size(); ++i) {
      const TrafficCar& car = traffic.Cars()[i];
      // The traffic is two-dimensional and its y is the world's z: a car at (12, -30) is put at
      // (12, 0.8, -30).
      const glm::vec3 position(car.position.x, 0.8f, car.position.y);
      const glm::quat rotation = glm::angleAxis(car.heading, glm::vec3(0, 1, 0));
      bodies[i]->MoveTo(position, rotation);
      volumes[i]->SetPose(position, rotation);
    }
  }

  // The poses and the taxi's forces must be set before the world advances, or they would take
  // effect one step late.
  void Step() {
    MoveTraffic();
    taxi->Step({0.6f, 0.0f, 0.2f}, PhysicsWorld::kFixedStep);
    world.Step();
  }

  PhysicsWorld world;
  CityLayout layout;
  std::vector<CarModel> models;
  TrafficNetwork network;
  TrafficSim traffic;
  std::unique_ptr<Vehicle> taxi;
  std::vector<RigidBody*> bodies;
  std::vector<TriggerVolume*> volumes;
};

void BM_PhysicsStepTaxiTrafficCity(benchmark::State& state) {
  DrivingScene scene;
  for (auto _ : state) {
    // Moves the cars on without timing it, so each timed step has new poses to apply; applying
    // them is part of the measurement.
    state.PauseTiming();
    scene.traffic.Step(PhysicsWorld::kFixedStep, {});
    state.ResumeTiming();
    scene.Step();
    benchmark::DoNotOptimize(scene.taxi->SpeedKmh());
  }
}
BENCHMARK(BM_PhysicsStepTaxiTrafficCity)->Unit(benchmark::kMicrosecond);

void BM_TrafficLogicStep(benchmark::State& state) {
  DrivingScene scene;
  // Taken once, since only the traffic advances in this loop and the taxi stays where it settled.
  const std::vector<Footprint> taxi{
      Footprint::At({scene.taxi->Position().x, scene.taxi->Position().z}, 0.0f, {0.9f, 2.2f})};
  for (auto _ : state) {
    scene.traffic.Step(PhysicsWorld::kFixedStep, taxi);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TrafficLogicStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
