#pragma once
// Draws a mesh at its object's transform with a colour (multiplied with the mesh's vertex
// colours) and an optional texture from the sprite library.
#include <string>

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

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(MeshRef meshData, Material look) : mesh(std::move(meshData)), material(std::move(look)) {}
  MeshRenderer(const MeshRenderer& other) : Component(other), mesh(other.mesh), material(other.material) {}

  MeshRef mesh;
  Material material;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
