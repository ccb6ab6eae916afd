#include "game/session/Dashboard.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/vehicle/VehicleController.h"
#include "game/session/GameManager.h"

void Dashboard::LateUpdate() {
  GameManager* game = GameManager::_instance.Get();
  const engine::VehicleController* car = game != nullptr ? game->Car() : nullptr;
  if (car == nullptr) return;
  const float fuel = std::max(0.0f, car->FuelTank());
  fullTank_ = std::max(fullTank_, fuel);
  if (engine::Text* speed = speedText.Get()) speed->text = std::to_string(std::lround(car->Speed()));
  if (engine::Text* left = fuelText.Get()) left->text = std::to_string(static_cast<int>(std::ceil(fuel)));
  if (engine::Object* bar = fuelBar.Get()) {
    const float share = fullTank_ > 0.0f ? fuel / fullTank_ : 0.0f;
    if (auto* rect = bar->GetComponent<engine::RectTransform>()) rect->sizeDelta.x = fuelBarWidth * share;
    if (auto* image = bar->GetComponent<engine::Image>()) image->color = share < 0.25f ? lowFuelColor : fuelColor;
  }
}

void Dashboard::OnCloned(const engine::CloneMap& map) {
  map.Remap(speedText);
  map.Remap(fuelText);
  map.Remap(fuelBar);
}
