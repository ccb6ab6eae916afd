#pragma once
// Draws a mesh at its object's transform with a colour (multiplied with the mesh's vertex
// colours) and an optional texture from the sprite library; or, instanced, once at each of a
// list of placements (many copies of one mesh in one component: props, lamps, puffs of smoke).
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/mesh/MeshData.h"

namespace engine {

struct Material {
  glm::vec4 color{1.0f};
  std::string texture;  // sprite name; empty: none
  // How much of the surface's own colour it gives off (lamps, lit signs, car lights), 0 to 1,
  // for a lighting pass that darkens the scene to keep lit; 0: it only reflects light. A
  // textured surface gives it off only where its texture's alpha is below 1, as much as the
  // alpha falls short (the windows of a wall).
  float emission = 0.0f;
};

// One copy of an instanced mesh: where, in the object's space, and its tint (times the
// material colour).
struct MeshInstance {
  glm::mat4 placement{1.0f};
  glm::vec4 tint{1.0f};
};

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(MeshRef meshData, Material look) : mesh(std::move(meshData)), material(std::move(look)) {}
  MeshRenderer(const MeshRenderer& other)
      : Component(other),
        mesh(other.mesh),
        material(other.material),
        instanced(other.instanced),
        instances(other.instances),
        drawDistance(other.drawDistance),
        drawBeyond(other.drawBeyond) {}

  MeshRef mesh;
  Material material;
  // Drawn once per entry of `instances` (none when it is empty) instead of once at the object.
  bool instanced = false;
  std::vector<MeshInstance> instances;
  // Above 0: a copy is left out while every camera is further than this from its box (small
  // things that cannot be made out from afar).
  float drawDistance = 0.0f;
  // Above 0: a copy is left out while a camera is this near its box; with a detailed mesh
  // drawn up to the same distance, a plainer stand-in for afar.
  float drawBeyond = 0.0f;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
