#pragma once
#include "engine/core/Component.h"
#include "game/pages/PopIn.h"

// Unfolds its own object sideways each time the object is shown.
class Tweening : public engine::Component {
 protected:
  void OnEnable() override { PopIn({{&GetObject(), kPanelFrom, 0.0f}}); }
};
