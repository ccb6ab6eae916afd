#pragma once
// Spins its object about one of its own axes at `speed` degrees per second.
#include "engine/core/Component.h"

namespace Velmora {

enum class Axis { X = 0, Y = 1, Z = 2 };

class SelfRotate : public engine::Component {
 public:
  Axis axis = Axis::Y;
  float speed = 0.0f;

 protected:
  void Update() override;
};

}  // namespace Velmora
