#pragma once
// What there is to draw: enabled mesh renderers and cameras register here, so drawing does not
// search the scene each frame. Plain data; it exists headless too.
#include <vector>

#include "engine/core/System.h"

namespace engine {

class Camera;
class MeshRenderer;

class RenderRegistry : public System {
 public:
  std::vector<MeshRenderer*> renderers;
  std::vector<Camera*> cameras;
};

}  // namespace engine
