#pragma once
// On each pick-up volume: its 1-based number in the level's chain of rides. The volume last
// shown registers itself.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class PickupTriggers_Handlr : public engine::Component {
 public:
  static inline engine::Ref<PickupTriggers_Handlr> instance;
  int PickupTrigger_Num = 1;

 protected:
  void Start() override { instance = this; }
};
