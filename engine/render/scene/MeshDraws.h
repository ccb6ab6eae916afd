#pragma once
// What the enabled mesh renderers draw in a frame, as plain records, before any GL: a record
// per copy (one for a plain renderer, one per placement of an instanced one), leaving out the
// copies that every camera is too far from to make out, and the stand-ins for afar that a
// camera is near.
#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class MeshRenderer;
class RenderRegistry;

struct MeshDraw {
  const MeshRenderer* renderer = nullptr;
  glm::mat4 model{1.0f};
  glm::vec4 color{1.0f};  // the material colour times the copy's tint
};

// Fills `out` (cleared first) in the registry's order; `eyes` are the cameras' positions.
void CollectMeshDraws(const RenderRegistry& registry, std::span<const glm::vec3> eyes, std::vector<MeshDraw>& out);

}  // namespace engine
