#pragma once
// Geometry as plain data: vertices with colour, triangles by index, and local bounds. Meshes are
// shared and immutable once built; the renderer uploads each one the first time it is drawn.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/mesh/Bounds.h"

namespace engine {

struct Vertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::vec4 color{1.0f};  // multiplied with the material colour
  glm::vec2 uv{0.0f};
};

struct MeshData {
  std::string name;
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle
  Aabb bounds;
};

using MeshRef = std::shared_ptr<const MeshData>;

}  // namespace engine
