#pragma once
// The GPU copies of meshes: uploaded the first time a mesh is drawn, kept in numbered slots
// while someone holds the mesh, let go of (and the slot reused) once nobody does.
#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/gl/GlObjects.h"
#include "engine/render/mesh/MeshData.h"

namespace engine::gl {

struct GpuMesh {
  std::weak_ptr<const MeshData> source;
  VertexArray vao;
  Buffer vertices, indices;
  GLsizei indexCount = 0;

  // The vertex array reads the per-instance attributes (4..8) from whatever buffer is bound
  // when their pointers are set, which the renderer does per draw.
  static GpuMesh Upload(const MeshRef& mesh);
};

class MeshCache {
 public:
  MeshCache() { meshes_.emplace_back(); }  // slot 0 unused
  // The slot of the mesh's GPU copy, uploaded if needed.
  std::uint32_t Resolve(const MeshRef& mesh);
  const GpuMesh& At(std::uint32_t slot) const { return meshes_[slot]; }
  // Lets go of the copies of meshes that no one holds any more.
  void ReleaseUnused();

 private:
  std::vector<GpuMesh> meshes_;
  std::unordered_map<const MeshData*, std::uint32_t> slots_;
  std::vector<std::uint32_t> freeSlots_;
};

}  // namespace engine::gl
