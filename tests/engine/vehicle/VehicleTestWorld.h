#pragma once
// A flat test ground with a car on it.
#include <memory>

#include "engine/physics/PhysicsWorld.h"
#include "engine/vehicle/Vehicle.h"

namespace engine::testing {

inline CarModel TestCar() {
  CarModel model;
  model.name = "test car";
  return model;
}

struct VehicleTestWorld {
  explicit VehicleTestWorld(const CarModel& model = TestCar()) {
    TriangleMesh flat;
    flat.AddQuadUp({-2000.0f, 0.0f, -2000.0f}, {2000.0f, 0.0f, 2000.0f});
    RigidBodyDesc ground;
    ground.shape = Shape::MeshOf(flat);
    ground.friction = 1.0f;
    groundId = world.AddBody(ground).Id();
    car = std::make_unique<Vehicle>(world, model, glm::vec3(0.0f, 0.8f, 0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  }
  void Step(const DriveInput& input) {
    car->Step(input, PhysicsWorld::kFixedStep);
    world.Step();
  }
  // Lets the car settle on its springs and gets the engine running.
  void Settle() {
    car->engine.StartEngine();
    for (int i = 0; i < 60; ++i) Step({});
  }
  PhysicsWorld world;
  BodyId groundId = kNoBody;
  std::unique_ptr<Vehicle> car;
};

}  // namespace engine::testing
