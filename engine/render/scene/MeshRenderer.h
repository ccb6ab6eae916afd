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
