/*
 * Copies meshes into GL vertex arrays and hands out slot numbers for them. Resolve looks a mesh up
 * by its address and uploads it on a miss, taking a freed slot before growing the list.
 * ReleaseUnused empties the slots whose mesh has expired and queues them for reuse. Both can make
 * or delete GL objects, so the context must be current.
 */
#include "engine/render/gl/MeshCache.h"

#include <cstddef>

namespace engine::gl {
GpuMesh GpuMesh::Upload(const MeshRef& mesh) {
  const MeshData& data = *mesh;
  GpuMesh gpu;
  gpu.source = mesh;
  gpu.vao = VertexArray::Create();
  gpu.vertices = Buffer::Create();
  gpu.indices = Buffer::Create();
  glBindVertexArray(gpu.vao.Name());
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices.Name());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)), data.vertices.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices.Name());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, BufferOffset(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, BufferOffset(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, BufferOffset(offsetof(Vertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, BufferOffset(offsetof(Vertex, uv)));
  // Locations 4 to 9 advance once per instance, not per vertex; the mesh shader's mat4 at 4 takes
  // up 4 to 7.
  for (GLuint i = 4; i <= 9; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribDivisor(i, 1);
  }
  // The index buffer's binding is part of the vertex array's state, so it stays bound until the
  // array itself is unbound.
  glBindVertexArray(0);
  gpu.indexCount = static_cast<GLsizei>(data.indices.size());
  return gpu;
}

std::uint32_t MeshCache::Resolve(const MeshRef& mesh) {
  auto it = slots_.find(mesh.get());
  if (it != slots_.end()) {
    GpuMesh& gpu = meshes_[it->second];
    // A dead mesh's address may have been taken by a new one.
    if (gpu.source.expired()) gpu = GpuMesh::Upload(mesh);
    return it->second;
  }
  std::uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    // Growing the vector may move its entries, so a reference from At does not survive this; a
    // slot number does.
    slot = static_cast<std::uint32_t>(meshes_.size());
    meshes_.emplace_back();
  }
  meshes_[slot] = GpuMesh::Upload(mesh);
  slots_.emplace(mesh.get(), slot);
  return slot;
}

void MeshCache::ReleaseUnused() {
  for (auto it = slots_.begin(); it != slots_.end();) {
    if (meshes_[it->second].source.expired()) {
      // Overwriting with an empty GpuMesh deletes the GL objects at once.
      meshes_[it->second] = GpuMesh{};
      freeSlots_.push_back(it->second);
      it = slots_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine::gl
