#pragma once
// A car on Bullet's raycast vehicle: a chassis body on four suspended wheels, an engine with a
// fuel tank, brakes, and steering that tightens with speed. Step() applies one fixed step of
// input; the physics world then moves it.
#include <array>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/PhysicsWorld.h"
#include "engine/vehicle/CarModel.h"
#include "engine/vehicle/DriveInput.h"
#include "engine/vehicle/EngineState.h"

class btRaycastVehicle;
struct btVehicleRaycaster;

namespace engine {

class Vehicle {
 public:
  static constexpr int kWheels = 4;  // front left, front right, rear left, rear right
  // The brake held this long at a standstill selects reverse; until then it holds the car at
  // rest, so that braking to a stop does not roll straight on backwards.
  static constexpr float kReverseWait = 0.8f;

  // Places the car with its origin (the body centre) at the given pose.
  Vehicle(PhysicsWorld& world, const CarModel& model, const glm::vec3& position, const glm::quat& rotation);
  ~Vehicle();
  Vehicle(const Vehicle&) = delete;
  Vehicle& operator=(const Vehicle&) = delete;

  const CarModel& Model() const { return model_; }
  EngineState engine;

  // One fixed step of driving: the engine's start timer, fuel input, consumption, forces.
  void Step(const DriveInput& input, float dt);

  // The body's speed times 3.6.
  float SpeedKmh() const;
  // Scales the body's velocity to this speed along its current direction (0 stops it).
  void SetSpeedKmh(float kmh);
  // Signed speed along the car's forward axis, m/s.
  float ForwardSpeed() const;
  // The throttle of the last step after fuel input, 0..1 (what the engine sound follows).
  float Throttle() const { return throttle_; }
  bool Reversing() const { return reversing_; }
  float SteerAngle() const { return steerAngle_; }

  RigidBody& Body() const { return *body_; }
  // Pose of the car's origin.
  glm::vec3 Position() const;
  glm::quat Rotation() const;
  void Teleport(const glm::vec3& position, const glm::quat& rotation);

  // Wheel pose in world space, for drawing.
  glm::vec3 WheelPosition(int wheel) const;
  glm::quat WheelRotation(int wheel) const;
  bool WheelOnGround(int wheel) const;

  // A car is taken out of the world while it is switched off.
  void SetEnabled(bool enabled);

 private:
  void ApplyForces(const DriveInput& input, float dt);

  PhysicsWorld& world_;
  CarModel model_;
  RigidBody* body_ = nullptr;
  std::unique_ptr<btVehicleRaycaster> raycaster_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
  bool enabled_ = true;
  float throttle_ = 0.0f;
  float steerAngle_ = 0.0f;
  bool reversing_ = false;
  float brakeAtRest_ = 0.0f;  // seconds the brake has been held at a standstill
};

}  // namespace engine
