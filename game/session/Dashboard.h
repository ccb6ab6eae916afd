#pragma once
// The taxi's speed and fuel on the HUD: the speed in km/h, and the fuel left as a gauge that
// empties from the most the tank has held in this level.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"
#include "game/ui/KitComponents.h"

class Dashboard : public engine::Component {
 public:
  Dashboard() = default;
  Dashboard(const Dashboard&) = default;

  engine::Ref<engine::Text> speedText;
  engine::Ref<kit::ProgressBar> fuelGauge;

  // The gauge's share for `fuel` units when the tank has held at most `fullest`.
  static float FuelShare(float fuel, float fullest);

 protected:
  void Start() override;
  void LateUpdate() override;
  void OnCloned(const engine::CloneMap& map) override;

 private:
  float fullTank_ = 0.0f;
  long shownSpeed_ = -1;
  std::string unit_;
};
