#pragma once
// The car a player drives, as a component: a Vehicle in the world's physics, fed each physics
// step by the on-screen driving controls (or by `input` when there are none), with its engine
// and exhaust sounds on the audio sources of two children whose names the game sets
// (engineSoundsName, exhaustSoundName). The engine's source also plays the start and crash
// sounds; contacts that `silentCollision` accepts make no crash sound.
//
// The operations game code uses: StartEngine, KillEngine, Speed / SetSpeed (km/h), the fuel
// tank, the fuel-consumption switch, the Rigidbody, and the hook called on every evaluation of
// the fuel input that finds the tank empty.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/vehicle/CarModel.h"
#include "engine/vehicle/DriveInput.h"

namespace engine {

class AudioSource;
class DrivingControls;
class Rigidbody;
class Vehicle;

class VehicleController : public Component {
 public:
  static constexpr const char* kDefaultEngineSoundsName = "Engine Sounds";
  static constexpr const char* kDefaultExhaustSoundName = "Exhaust Sound";

  VehicleController();
  explicit VehicleController(CarModel carModel);
  VehicleController(const VehicleController& other);
  ~VehicleController() override;

  CarModel model;
  // Tank units burnt per second at full throttle (the model's, when made with one).
  float consumptionPerSecond = 0.5f;
  // Input used when no driving controls are linked (autoplay, tests).
  DriveInput input;
  Ref<DrivingControls> controls;
  // Off: `input` drives the car even when there are driving controls (an autopilot).
  bool useControls = true;
  // Set by game code: called on every evaluation that finds the tank empty.
  std::function<void(VehicleController&)> onTankEmpty;
  // Set by game code: whether the start sound may play now (the sound-effects switch).
  std::function<bool()> startSoundAllowed;
  // Impacts slower than this (m/s) make no crash sound.
  float crashSpeed = 2.5f;
  // The descendants whose audio sources play the engine (with its start and crash sounds) and
  // the exhaust. Found by name when needed, so set them before the car starts.
  std::string engineSoundsName = kDefaultEngineSoundsName;
  std::string exhaustSoundName = kDefaultExhaustSoundName;
  // Set by game code: contacts with objects it accepts make no crash sound (markers the car
  // drives through). Unset: every contact above crashSpeed does.
  std::function<bool(const Object& other)> silentCollision;

  void StartEngine();
  void KillEngine();
  bool EngineRunning() const;
  bool EngineStarting() const;
  float FuelInput() const;
  // The body's speed times 3.6; setting 0 stops the car.
  float Speed() const;
  void SetSpeed(float kmh);
  float FuelTank() const;
  void SetFuelTank(float units);
  bool FuelConsumption() const;
  void SetFuelConsumption(bool on);

  // The car's rigid body (its kinematic switch and velocity); nullptr before the car is awake.
  Rigidbody* GetRigidbody() const;
  Vehicle* GetVehicle() const { return vehicle_.get(); }
  // The input of the last physics step.
  const DriveInput& LastInput() const { return lastInput_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const Collision& collision) override;

 private:
  void UpdateSounds();
  AudioSource* EngineSource() const;
  AudioSource* ExhaustSource() const;

  std::unique_ptr<Vehicle> vehicle_;
  // Values set before the vehicle exists (game code may set the tank right after spawning).
  float pendingTank_ = 100.0f;
  bool pendingConsumption_ = true;
  DriveInput lastInput_;
  double lastCrash_ = -10.0;
};

}  // namespace engine
