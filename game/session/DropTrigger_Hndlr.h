#pragma once
// On each drop volume: its 1-based number in the level's chain of rides. The volume last
// shown registers itself.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class DropTrigger_Hndlr : public engine::Component {
 public:
  static inline engine::Ref<DropTrigger_Hndlr> instance;
  int DropTrigger_Num = 1;

 protected:
  void Start() override { instance = this; }
};
