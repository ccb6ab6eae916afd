#pragma once
// The taxi's speed and fuel on the HUD: a speed readout in km/h, the fuel left as a number and
// as a bar that shrinks from the level's starting fuel.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"

class Dashboard : public engine::Component {
 public:
  Dashboard() = default;
  Dashboard(const Dashboard&) = default;

  engine::Ref<engine::Text> speedText;
  engine::Ref<engine::Text> fuelText;
  engine::Ref<engine::Object> fuelBar;  // its width follows the fuel left
  float fuelBarWidth = 200.0f;
  glm::vec4 fuelColor{0.3f, 0.85f, 0.4f, 1.0f};
  glm::vec4 lowFuelColor{0.95f, 0.3f, 0.2f, 1.0f};

 protected:
  void LateUpdate() override;
  void OnCloned(const engine::CloneMap& map) override;

 private:
  float fullTank_ = 0.0f;
};
