/*
 * Refreshes speed and fuel after the frame's updates, reading the taxi through GameManager and
 * waiting while there is none.
 */
#include "game/session/Dashboard.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/services/localization/Localization.h"
#include "engine/vehicle/VehicleController.h"
#include "game/session/GameManager.h"

float Dashboard::FuelShare(float fuel, float fullest) {
  // A tank that has held nothing reads as empty instead of dividing by zero; 15 of 60 gives 0.25.
  return fullest > 0.0f ? std::clamp(fuel / fullest, 0.0f, 1.0f) : 0.0f;
}

void Dashboard::Start() { unit_ = engine::Term("Speed_unit"); }

void Dashboard::LateUpdate() {
  GameManager* game = GameManager::_instance.Get();
  const engine::VehicleController* car = game != nullptr ? game->Car() : nullptr;
  if (car == nullptr) return;
  const float fuel = std::max(0.0f, car->FuelTank());
  // The peak never falls, so 20 units put into a tank that once held 60 show as a third.
  fullTank_ = std::max(fullTank_, fuel);
  // The text changes only with the whole number, so most frames build no string.
  const long speed = std::lround(car->Speed());
  // The shown speed starts at -1, so a standing taxi's 0 is still written the first time.
  if (engine::Text* text = speedText.Get(); text != nullptr && speed != shownSpeed_) {
    shownSpeed_ = speed;
    text->text = std::to_string(speed) + " " + unit_;
  }
  if (kit::ProgressBar* gauge = fuelGauge.Get()) gauge->SetValue(FuelShare(fuel, fullTank_));
}

void Dashboard::OnCloned(const engine::CloneMap& map) {
  map.Remap(speedText);
  map.Remap(fuelGauge);
}
