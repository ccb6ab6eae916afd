#pragma once
// The minimap route display of the driving session: the engine's route display, registered when
// it starts and aimed from the taxi to the current pick-up or drop point.
#include "engine/core/Ref.h"
#include "engine/nav/MinimapRoute.h"
#include "game/city/Taxi.h"

class MinimapRouteDisplay : public engine::MinimapRoute {
 public:
  MinimapRouteDisplay() = default;
  MinimapRouteDisplay(const MinimapRouteDisplay&) = default;

  static inline engine::Ref<MinimapRouteDisplay> instance;
  // The tag of the markers of the pick-up and drop points.
  static constexpr const char* kMarkerTag = game::kRouteMarkerTag;

  // Destination: the active marker; start: the taxi.
  void PickAndDestUpdate();

 protected:
  void Start() override;
};
