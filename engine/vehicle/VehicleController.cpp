/*
 * Drives a simulated car from its object's lifecycle calls. Awake builds the Vehicle and hands it
 * the fuel settings; FixedUpdate picks an input, steps the Vehicle and then sets the looping
 * sounds from the new state. Fuel values set before Awake wait in the pending fields, and once the
 * Vehicle exists its engine holds the live ones. The public operations test vehicle_ first, so
 * they can be called before Awake and after OnDestroy.
 */
#include "engine/vehicle/VehicleController.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/vehicle/DrivingControls.h"
#include "engine/vehicle/Vehicle.h"
#include "engine/vehicle/VehicleSounds.h"

namespace engine {

VehicleController::VehicleController() = default;
// consumptionPerSecond reads the member, not the moved-from parameter. That works because the
// class declares model first, so it is initialised first.
VehicleController::VehicleController(CarModel carModel)
    : model(std::move(carModel)), consumptionPerSecond(model.handling.fuelPerSecond) {}

// A copy takes the settings but no Vehicle; its own Awake builds one. The fuel values come through
// the getters, so copying a running car passes on what is left in its live tank, not the amount
// last set.
VehicleController::VehicleController(const VehicleController& other)
    : Component(other),
      model(other.model),
      consumptionPerSecond(other.consumptionPerSecond),
      input(other.input),
      controls(other.controls),
      useControls(other.useControls),
      onTankEmpty(other.onTankEmpty),
      startSoundAllowed(other.startSoundAllowed),
      crashSpeed(other.crashSpeed),
      engineSoundsName(other.engineSoundsName),
      exhaustSoundName(other.exhaustSoundName),
      silentCollision(other.silentCollision),
      pendingTank_(other.FuelTank()),
      pendingConsumption_(other.FuelConsumption()) {}

// Defaulted here because unique_ptr needs the complete Vehicle type to delete it, and the header
// only forward-declares it.
VehicleController::~VehicleController() = default;

void VehicleController::Awake() {
  PhysicsSystem& physics = PhysicsSystem::Of(GetWorld());
  const Transform& transform = GetObject().transform;
  vehicle_ = std::make_unique<Vehicle>(physics.Physics(), model, transform.Position(), transform.Rotation());
  vehicle_->engine.fuelTank = pendingTank_;
  vehicle_->engine.fuelConsumption = pendingConsumption_;
  vehicle_->engine.consumptionPerSecond = consumptionPerSecond;
  // Both hooks look up the game's callbacks when they fire, so startSoundAllowed and onTankEmpty
  // may be set or replaced after Awake.
  vehicle_->engine.onStartSound = [this] {
    if (startSoundAllowed && !startSoundAllowed()) return;
    if (AudioSource* source = EngineSource()) source->PlayOneShot(vehicle_sounds::EngineStart());
  };
  vehicle_->engine.onTankEmpty = [this] {
    if (onTankEmpty) onTankEmpty(*this);
  };
  Rigidbody* body = GetObject().GetComponent<Rigidbody>();
  if (body == nullptr) body = &GetObject().AddComponent<Rigidbody>();
  body->mass = model.handling.mass;
  body->AttachBody(vehicle_->Body(), glm::vec3(0.0f, -model.handling.centerOfMassDrop, 0.0f));
}

void VehicleController::OnEnable() {
  if (vehicle_) vehicle_->SetEnabled(true);
}

void VehicleController::OnDisable() {
  if (vehicle_) vehicle_->SetEnabled(false);
}

void VehicleController::OnDestroy() {
  // Needs the body's id, so it has to come before the reset below.
  if (vehicle_) PhysicsSystem::Of(GetWorld()).Unlink(vehicle_->Body().Id());
  vehicle_.reset();  // takes its body out of the world; the Rigidbody then finds none
}

void VehicleController::Start() {
  // A link that is already set is kept. If the search finds nothing, FixedUpdate falls back to
  // input.
  if (!controls) controls = GetWorld().FindObjectOfType<DrivingControls>();
  if (AudioSource* engineSound = EngineSource()) {
    // A clip the game has put on the source stays; the built-in one only fills a gap.
    if (!engineSound->clip) engineSound->clip = vehicle_sounds::EngineLoop();
    engineSound->loop = true;
  }
  if (AudioSource* exhaust = ExhaustSource()) {
    if (!exhaust->clip) exhaust->clip = vehicle_sounds::ExhaustLoop();
    exhaust->loop = true;
  }
}

void VehicleController::FixedUpdate() {
  if (!vehicle_) return;
  lastInput_ = (useControls && controls) ? controls->Current() : input;
  // Stepped before the sounds are updated, so that they follow this step's speed and throttle.
  vehicle_->Step(lastInput_, GetWorld().kFixedStep);
  UpdateSounds();
}

// Null when the named descendant is missing, inactive or has no audio source, so callers test the
// result. The lookup runs on every call, so switching the holder off takes effect at the next one.
AudioSource* VehicleController::EngineSource() const {
  Object* holder = GetObject().FindDescendant(engineSoundsName);
  return holder != nullptr && holder->ActiveInHierarchy() ? holder->GetComponent<AudioSource>() : nullptr;
}

AudioSource* VehicleController::ExhaustSource() const {
  Object* holder = GetObject().FindDescendant(exhaustSoundName);
  return holder != nullptr && holder->ActiveInHierarchy() ? holder->GetComponent<AudioSource>() : nullptr;
}

void VehicleController::UpdateSounds() {
  // The engine hums while it runs, louder with revs; the exhaust follows the throttle.
  const bool running = vehicle_->engine.Running();
  const float revs = std::clamp(Speed() / model.handling.topSpeedKmh, 0.0f, 1.0f);
  if (AudioSource* engineSound = EngineSource()) {
    // Started only when silent; an unconditional Play would be asked for on every physics step.
    if (running && !engineSound->IsPlaying()) engineSound->Play();
    if (!running && engineSound->IsPlaying()) engineSound->Stop();
    // The weights add up to 1. At half the top speed with full throttle this gives 0.35 + 0.225 +
    // 0.2 = 0.775.
    engineSound->SetVolume(0.35f + 0.45f * revs + 0.2f * vehicle_->Throttle());
  }
  if (AudioSource* exhaust = ExhaustSource()) {
    if (running && !exhaust->IsPlaying()) exhaust->Play();
    if (!running && exhaust->IsPlaying()) exhaust->Stop();
    exhaust->SetVolume(0.15f + 0.6f * vehicle_->Throttle());
  }
}

void VehicleController::OnCollisionEnter(const Collision& collision) {
  // Silent and slow contacts return before lastCrash_ is written, so they do not hold back the
  // sound of a real knock just after them.
  if (collision.other == nullptr || (silentCollision && silentCollision(*collision.other))) return;
  if (glm::length(collision.relativeVelocity) < crashSpeed) return;
  const double now = GetWorld().Time();
  // The gap counts from the last knock that got through, not from the last contact: knocks at 1.0,
  // 1.3 and 1.5 s pass at 1.0 and 1.5. The initial -10 lets a knock at time 0 through.
  if (now - lastCrash_ < 0.4) return;  // one sound per knock, not per bounce
  lastCrash_ = now;
  if (AudioSource* source = EngineSource()) {
    // Volume grows with impact speed: 7.5 m/s plays at 0.5, 4.5 m/s or less at 0.3, and 15 m/s or
    // more at full.
    source->PlayOneShot(vehicle_sounds::Crash(),
                        std::clamp(glm::length(collision.relativeVelocity) / 15.0f, 0.3f, 1.0f));
  }
}

void VehicleController::StartEngine() {
  if (vehicle_) vehicle_->engine.StartEngine();
}

void VehicleController::KillEngine() {
  if (vehicle_) vehicle_->engine.KillEngine();
}

bool VehicleController::EngineRunning() const { return vehicle_ && vehicle_->engine.Running(); }
bool VehicleController::EngineStarting() const { return vehicle_ && vehicle_->engine.Starting(); }
float VehicleController::FuelInput() const { return vehicle_ ? vehicle_->engine.FuelInput() : 0.0f; }
float VehicleController::Speed() const { return vehicle_ ? vehicle_->SpeedKmh() : 0.0f; }

void VehicleController::SetSpeed(float kmh) {
  if (vehicle_) vehicle_->SetSpeedKmh(kmh);
}

// With a Vehicle this is the level left after burning; without one it is the amount last set.
float VehicleController::FuelTank() const { return vehicle_ ? vehicle_->engine.fuelTank : pendingTank_; }

void VehicleController::SetFuelTank(float units) {
  pendingTank_ = units;
  if (vehicle_) vehicle_->engine.fuelTank = units;
}

bool VehicleController::FuelConsumption() const {
  return vehicle_ ? vehicle_->engine.fuelConsumption : pendingConsumption_;
}

void VehicleController::SetFuelConsumption(bool on) {
  pendingConsumption_ = on;
  if (vehicle_) vehicle_->engine.fuelConsumption = on;
}

// Tests vehicle_ because the object may carry a Rigidbody of its own before Awake has attached the
// car's body to it.
Rigidbody* VehicleController::GetRigidbody() const {
  return vehicle_ ? GetObject().GetComponent<Rigidbody>() : nullptr;
}

}  // namespace engine
