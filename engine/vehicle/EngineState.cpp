/*
 * Keeps the engine off, starting or running, held in running_ and the sign of startingFor_, beside
 * a tank level. Vehicle::Step calls Advance, EvaluateFuelInput and Consume in that order, so a
 * tank emptied in one step cuts the engine in the next.
 */
#include "engine/vehicle/EngineState.h"

#include <algorithm>

namespace engine {

void EngineState::StartEngine() {
  if (running_ || Starting()) return;
  startingFor_ = 0.0f;
  if (onStartSound) onStartSound();
}

void EngineState::KillEngine() {
  fuelInput_ = 0.0f;
  running_ = false;
  startingFor_ = -1.0f;
}

void EngineState::Advance(float dt) {
  if (!Starting()) return;
  startingFor_ += dt;
  // A small allowance so that fifty steps of 0.02 s make the second despite rounding.
  if (startingFor_ + 1e-4f >= kStartDelay) {
    startingFor_ = -1.0f;
    running_ = true;
    fuelInput_ = 1.0f;
  }
}

float EngineState::EvaluateFuelInput() {
  if (fuelTank > 0.0f) return fuelInput_;
  if (onTankEmpty) onTankEmpty();
  if (running_) {
    fuelInput_ = 0.0f;
    running_ = false;
  }
  return 0.0f;
}

void EngineState::Consume(float throttle, float dt) {
  if (!running_ || !fuelConsumption) return;
  const float share = idleShare + (1.0f - idleShare) * std::clamp(throttle, 0.0f, 1.0f);
  // At half throttle the defaults burn 0.5 * 0.525 = 0.2625 units per second.
  fuelTank -= consumptionPerSecond * share * dt;
}

}  // namespace engine
