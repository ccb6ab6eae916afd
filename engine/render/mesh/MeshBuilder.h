#pragma once
// Builds meshes from primitives placed in the mesh's own space. Faces are flat shaded (the
// low-poly look); curved sides of cylinders are smooth. Triangles wind so that the numeric
// cross product of their edges points out of the solid.
#include <functional>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/mesh/MeshData.h"

namespace engine {

// A placement: translate, then rotate, then scale.
glm::mat4 Place(glm::vec3 position, glm::quat rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                glm::vec3 scale = glm::vec3(1.0f));

// One cross-section of a loft: a convex outline of points (x, y) at depth z.
struct LoftRing {
  float z = 0.0f;
  std::vector<glm::vec2> outline;
};
// The colour of a loft's side face from ring `ring` to the next, between outline points `edge`
// and `edge + 1` (the last edge closes the outline).
using LoftPaint = std::function<glm::vec4(int ring, int edge)>;

// The triangles of `mesh` whose colour (that of their first corner) `keep` accepts, as a mesh
// of its own: to draw parts of one model differently (a body's paint tinted per copy, its trim
// and glass as they are).
MeshRef SelectTriangles(const MeshData& mesh, const std::function<bool(const glm::vec4& color)>& keep,
                        std::string name);

class MeshBuilder {
 public:
  // A box of `size` centred on the placement's origin; each face maps the texture's `uv`
  // rectangle (u0, v0, u1, v1; a zero-size rectangle pins the box to one texel).
  MeshBuilder& Box(const glm::mat4& at, glm::vec3 size, glm::vec4 color, glm::vec4 uv = glm::vec4(0, 0, 1, 1));
  // A box whose edges and corners are cut off by `bevel` (clamped to under half the smallest
  // side).
  MeshBuilder& BevelledBox(const glm::mat4& at, glm::vec3 size, float bevel, glm::vec4 color);
  // A cylinder (or cone, or frustum) around the y axis, centred on the origin, with caps.
  MeshBuilder& Cylinder(const glm::mat4& at, float radiusBottom, float radiusTop, float height, int segments,
                        glm::vec4 color);
  // A flat rectangle in the xz plane facing +y; the texture repeats `uvRepeat` times.
  MeshBuilder& Plane(const glm::mat4& at, glm::vec2 size, glm::vec4 color, glm::vec2 uvRepeat = glm::vec2(1.0f));
  // A flat rectangle in the xy plane facing +z (a wall, a sign); `uv` as for Box, v0 at the top.
  MeshBuilder& Quad(const glm::mat4& at, glm::vec2 size, glm::vec4 color, glm::vec4 uv = glm::vec4(0, 0, 1, 1));
  // A flat convex polygon in the xy plane facing +z; its corners take the colours given, one
  // each, or all the first.
  MeshBuilder& Face(const glm::mat4& at, std::span<const glm::vec2> outline, std::span<const glm::vec4> colors);
  // A solid swept along z through `rings` (every ring with as many points, wound the same way,
  // each ring further along z than the one before): flat faces between the rings, painted by
  // `paint`, and caps on the first and last ring in `capColor`. Points of a ring may coincide,
  // which narrows a face to a triangle or leaves it out.
  MeshBuilder& Loft(const glm::mat4& at, std::span<const LoftRing> rings, const LoftPaint& paint, glm::vec4 capColor);
  // Another mesh, placed and optionally tinted (its vertex colours multiplied).
  MeshBuilder& Append(const MeshData& mesh, const glm::mat4& at, glm::vec4 tint = glm::vec4(1.0f));

  std::size_t VertexCount() const { return mesh_.vertices.size(); }
  MeshRef Build(std::string name);

 private:
  // A convex planar polygon with one flat normal, turned to face away from `inside`.
  void Polygon(const glm::mat4& at, const glm::vec3* points, const glm::vec2* uvs, int count, glm::vec3 inside,
               glm::vec4 color, const glm::vec4* colors = nullptr);
  std::uint32_t Emit(const glm::mat4& at, const glm::mat3& normalMatrix, glm::vec3 position, glm::vec3 normal,
                     glm::vec2 uv, glm::vec4 color);

  MeshData mesh_;
};

}  // namespace engine
