#pragma once
// Light, sky and fog for the scene it is in; without one the renderer's defaults hold.
#include "engine/core/Component.h"
#include "engine/render/scene/Environment.h"

namespace engine {

class SceneLighting : public Component {
 public:
  Environment environment;
};

}  // namespace engine
