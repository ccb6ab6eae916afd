#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace Velmora {

// Keeps its (root) object and the object's children through scene changes.
class DontDestroyOnLoad : public engine::Component {
 protected:
  void Awake() override { GetWorld().KeepAlive(GetObject()); }
};

}  // namespace Velmora
