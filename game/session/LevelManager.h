#pragma once
// One per level: the pick-up and drop volumes in ride order (point k is entry k-1). Pick-up
// point k leads to drop point k, drop point k to pick-up point k+1; the minimap route is
// re-aimed at each switch.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class LevelManager : public engine::Component {
 public:
  LevelManager() = default;
  LevelManager(const LevelManager&) = default;

  static inline engine::Ref<LevelManager> instance;

  std::vector<engine::Ref<engine::Object>> pickUpTriggers;
  std::vector<engine::Ref<engine::Object>> DropingTriggers;

  // After the pick-up door has closed: this passenger's drop point becomes active.
  void PickupTriggersControl();
  // After a drop that does not end the level: the next pick-up point becomes active.
  void dropTriggersControl();

 protected:
  void Start() override { instance = this; }
  void OnCloned(const engine::CloneMap& map) override;
};
