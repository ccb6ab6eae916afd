/*
 * Turns boxes, cylinders, polygons and lofts into one growing list of vertices and triangle
 * indices. Flat faces pass through Polygon, which finds the normal and winding from a point on the
 * solid's inner side, so shapes need not care which way round they list corners. Cylinder sides
 * and Append bring their own normals and write indices directly. Both routes add vertices through
 * Emit and reverse triangles under a mirroring placement. Build hands the mesh over and leaves the
 * builder empty, while SelectTriangles works on a finished mesh without a builder.
 */
#include "engine/render/mesh/MeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

// The inverse transpose keeps normals square to the surface under uneven scaling: scale (2, 1, 1)
// turns (1, 1, 0) into (0.5, 1, 0). A scale of zero on an axis has no inverse.
glm::mat3 NormalMatrix(const glm::mat4& at) { return glm::transpose(glm::inverse(glm::mat3(at))); }

}  // namespace

glm::mat4 Place(glm::vec3 position, glm::quat rotation, glm::vec3 scale) {
  // GLM multiplies on the right, so a point is scaled first, then turned, then moved: position (5,
  // 0, 0) with scale 2 takes (1, 0, 0) to (7, 0, 0).
  return glm::scale(glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation), scale);
}

// Vertices are appended one after another, so callers read the vertex count before their first
// call and derive the indices from it.
std::uint32_t MeshBuilder::Emit(const glm::mat4& at, const glm::mat3& normalMatrix, glm::vec3 position,
                                glm::vec3 normal, glm::vec2 uv, glm::vec4 color) {
  Vertex vertex;
  vertex.position = glm::vec3(at * glm::vec4(position, 1.0f));
  vertex.normal = glm::normalize(normalMatrix * normal);
  vertex.color = color;
  vertex.uv = uv;
  mesh_.vertices.push_back(vertex);
  mesh_.bounds.Extend(vertex.position);
  return static_cast<std::uint32_t>(mesh_.vertices.size() - 1);
}

// The polygon gets vertices of its own, not shared with neighbouring faces, so the flat normal
// stays sharp at the edges. `points` and `inside` are both in the space before placement.
void MeshBuilder::Polygon(const glm::mat4& at, const glm::vec3* points, const glm::vec2* uvs, int count,
                          glm::vec3 inside, glm::vec4 color, const glm::vec4* colors) {
  glm::vec3 center(0.0f);
  for (int i = 0; i < count; ++i) center += points[i];
  center /= static_cast<float>(count);
  // Newell's normal: sound even where the first corners happen to lie on one line.
  glm::vec3 normal(0.0f);
  for (int i = 0; i < count; ++i) {
    const glm::vec3& a = points[i];
    const glm::vec3& b = points[(i + 1) % count];
    // The sum's length is twice the area: the unit square (0, 0), (1, 0), (1, 1), (0, 1) in the xy
    // plane gives (0, 0, 2), towards the side where the corners run counter-clockwise.
    normal += glm::vec3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
  }
  // Returning before the first Emit means a dropped face leaves no stray vertices or bounds
  // behind.
  if (glm::length(normal) < 1e-12f) return;  // degenerate (a bevel of zero)
  normal = glm::normalize(normal);
  const bool flip = glm::dot(normal, center - inside) < 0.0f;
  if (flip) normal = -normal;
  // A mirroring placement turns the winding over; keep the outward rule in mesh space.
  const bool mirrored = glm::determinant(glm::mat3(at)) < 0.0f;
  const glm::mat3 normalMatrix = NormalMatrix(at);
  const std::uint32_t first = static_cast<std::uint32_t>(mesh_.vertices.size());
  for (int i = 0; i < count; ++i) {
    Emit(at, normalMatrix, points[i], normal, uvs ? uvs[i] : glm::vec2(0.0f), colors ? colors[i] : color);
  }
  for (int i = 1; i + 1 < count; ++i) {
    std::uint32_t b = first + static_cast<std::uint32_t>(i);
    std::uint32_t c = b + 1;
    // Four corners give (0, 1, 2) and (0, 2, 3). A flipped normal calls for the reverse order and
    // so does a mirroring placement; when both apply they cancel.
    if (flip != mirrored) std::swap(b, c);
    mesh_.indices.insert(mesh_.indices.end(), {first, b, c});
  }
}

MeshBuilder& MeshBuilder::Box(const glm::mat4& at, glm::vec3 size, glm::vec4 color, glm::vec4 rect) {
  const glm::vec3 h = size * 0.5f;
  // The two faces of an axis share these corner coordinates, so one of them shows the image
  // mirrored when seen from outside.
  const std::array<glm::vec2, 4> uv{glm::vec2(rect.x, rect.w), glm::vec2(rect.z, rect.w), glm::vec2(rect.z, rect.y),
                                    glm::vec2(rect.x, rect.y)};
  for (int axis = 0; axis < 3; ++axis) {
    const int u = (axis + 1) % 3;
    const int v = (axis + 2) % 3;
    for (float side : {-1.0f, 1.0f}) {
      std::array<glm::vec3, 4> p;
      const float su[4] = {-1, 1, 1, -1};
      const float sv[4] = {-1, -1, 1, 1};
      for (int i = 0; i < 4; ++i) {
        p[i][axis] = side * h[axis];
        p[i][u] = su[i] * h[u];
        p[i][v] = sv[i] * h[v];
      }
      Polygon(at, p.data(), uv.data(), 4, glm::vec3(0.0f), color);
    }
  }
  return *this;
}

MeshBuilder& MeshBuilder::BevelledBox(const glm::mat4& at, glm::vec3 size, float bevel, glm::vec4 color) {
  const glm::vec3 h = size * 0.5f;
  // The limit keeps the faces from shrinking to nothing: a cube of side 1 has half extent 0.5 and
  // a bevel of at most 0.49.
  const float b = std::clamp(bevel, 0.0f, 0.49f * std::min({size.x, size.y, size.z}));
  if (b <= 0.0f) return Box(at, size, color);
  // The point of the face on `axis` near the corner with signs s.
  auto facePoint = [&](int axis, glm::vec3 s) {
    // Pulls the corner in by the bevel, then puts the face's own axis back out. For size 2, bevel
    // 0.25 and signs (1, 1, 1), axis 0 gives (1, 0.75, 0.75) and axis 1 gives (0.75, 1, 0.75).
    glm::vec3 p = s * (h - glm::vec3(b));
    p[axis] = s[axis] * h[axis];
    return p;
  };
  const glm::vec3 inside(0.0f);
  for (int axis = 0; axis < 3; ++axis) {
    const int u = (axis + 1) % 3;
    const int v = (axis + 2) % 3;
    for (float side : {-1.0f, 1.0f}) {
      // The face itself.
      std::array<glm::vec3, 4> p;
      const float su[4] = {-1, 1, 1, -1};
      const float sv[4] = {-1, -1, 1, 1};
      for (int i = 0; i < 4; ++i) {
        glm::vec3 s(0.0f);
        s[axis] = side;
        s[u] = su[i];
        s[v] = sv[i];
        p[i] = facePoint(axis, s);
      }
      static constexpr std::array<glm::vec2, 4> uv{glm::vec2(0, 1), glm::vec2(1, 1), glm::vec2(1, 0), glm::vec2(0, 0)};
      Polygon(at, p.data(), uv.data(), 4, inside, color);
      // The edge strip between this face and the face on axis u, running along v.
      for (float sideU : {-1.0f, 1.0f}) {
        // Pairing a face with the next axis but not the previous one covers the twelve edges once:
        // three axis pairs with four sign combinations.
        glm::vec3 s0(0.0f), s1(0.0f);
        s0[axis] = s1[axis] = side;
        s0[u] = s1[u] = sideU;
        s0[v] = -1.0f;
        s1[v] = 1.0f;
        std::array<glm::vec3, 4> strip{facePoint(axis, s0), facePoint(axis, s1), facePoint(u, s1), facePoint(u, s0)};
        Polygon(at, strip.data(), nullptr, 4, inside, color);
      }
    }
  }
  // Corner triangles.
  for (float sx : {-1.0f, 1.0f}) {
    for (float sy : {-1.0f, 1.0f}) {
      for (float sz : {-1.0f, 1.0f}) {
        const glm::vec3 s(sx, sy, sz);
        std::array<glm::vec3, 3> tri{facePoint(0, s), facePoint(1, s), facePoint(2, s)};
        Polygon(at, tri.data(), nullptr, 3, inside, color);
      }
    }
  }
  return *this;
}

MeshBuilder& MeshBuilder::Cylinder(const glm::mat4& at, float radiusBottom, float radiusTop, float height, int segments,
                                   glm::vec4 color) {
  segments = std::max(segments, 3);
  const float y0 = -0.5f * height;
  const float y1 = 0.5f * height;
  const glm::mat3 normalMatrix = NormalMatrix(at);
  const bool mirrored = glm::determinant(glm::mat3(at)) < 0.0f;
  // Side normals lean by the slope of a cone.
  const float slope = height > 0.0f ? (radiusBottom - radiusTop) / height : 0.0f;
  const std::uint32_t first = static_cast<std::uint32_t>(mesh_.vertices.size());
  // One column more than there are segments: the last repeats the first's positions with u = 1
  // instead of 0, so the texture does not run backwards across the closing segment.
  for (int i = 0; i <= segments; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(segments);
    const float angle = t * 2.0f * static_cast<float>(M_PI);
    const glm::vec3 dir(std::cos(angle), 0.0f, std::sin(angle));
    const glm::vec3 normal = glm::normalize(dir + glm::vec3(0.0f, slope, 0.0f));
    Emit(at, normalMatrix, dir * radiusBottom + glm::vec3(0, y0, 0), normal, glm::vec2(t, 1.0f), color);
    Emit(at, normalMatrix, dir * radiusTop + glm::vec3(0, y1, 0), normal, glm::vec2(t, 0.0f), color);
  }
  for (int i = 0; i < segments; ++i) {
    const std::uint32_t a = first + 2 * static_cast<std::uint32_t>(i);
    // Outward for increasing angle (x towards z) is (bottom, top, next bottom) in this order.
    std::array<std::uint32_t, 6> quad{a, a + 1, a + 2, a + 2, a + 1, a + 3};
    if (mirrored) {
      std::swap(quad[1], quad[2]);
      std::swap(quad[4], quad[5]);
    }
    // A cone's point makes one of the two triangles empty; leave it out.
    if (radiusBottom > 0.0f) mesh_.indices.insert(mesh_.indices.end(), quad.begin(), quad.begin() + 3);
    // The first triangle holds the bottom edge, a to a + 2, and this one the top edge, a + 1 to a
    // + 3.
    if (radiusTop > 0.0f) mesh_.indices.insert(mesh_.indices.end(), quad.begin() + 3, quad.end());
  }
  for (float y : {y0, y1}) {
    const float radius = y < 0.0f ? radiusBottom : radiusTop;
    if (radius <= 0.0f) continue;
    std::vector<glm::vec3> ring;
    std::vector<glm::vec2> uvs;
    for (int i = 0; i < segments; ++i) {
      const float angle = static_cast<float>(i) / static_cast<float>(segments) * 2.0f * static_cast<float>(M_PI);
      ring.emplace_back(std::cos(angle) * radius, y, std::sin(angle) * radius);
      uvs.emplace_back(0.5f + 0.5f * std::cos(angle), 0.5f + 0.5f * std::sin(angle));
    }
    Polygon(at, ring.data(), uvs.data(), segments, glm::vec3(0.0f), color);
  }
  return *this;
}

MeshBuilder& MeshBuilder::Plane(const glm::mat4& at, glm::vec2 size, glm::vec4 color, glm::vec2 uvRepeat) {
  const glm::vec2 h = size * 0.5f;
  const std::array<glm::vec3, 4> p{glm::vec3(-h.x, 0, -h.y), glm::vec3(h.x, 0, -h.y), glm::vec3(h.x, 0, h.y),
                                   glm::vec3(-h.x, 0, h.y)};
  const std::array<glm::vec2, 4> uv{glm::vec2(0, uvRepeat.y), glm::vec2(uvRepeat.x, uvRepeat.y),
                                    glm::vec2(uvRepeat.x, 0), glm::vec2(0, 0)};
  // As listed, the corners give a downward normal; the inner point one unit below makes Polygon
  // turn it to +y.
  Polygon(at, p.data(), uv.data(), 4, glm::vec3(0.0f, -1.0f, 0.0f), color);
  return *this;
}

MeshBuilder& MeshBuilder::Quad(const glm::mat4& at, glm::vec2 size, glm::vec4 color, glm::vec4 rect) {
  const glm::vec2 h = size * 0.5f;
  const std::array<glm::vec3, 4> p{glm::vec3(-h.x, -h.y, 0), glm::vec3(h.x, -h.y, 0), glm::vec3(h.x, h.y, 0),
                                   glm::vec3(-h.x, h.y, 0)};
  const std::array<glm::vec2, 4> uv{glm::vec2(rect.x, rect.w), glm::vec2(rect.z, rect.w), glm::vec2(rect.z, rect.y),
                                    glm::vec2(rect.x, rect.y)};
  Polygon(at, p.data(), uv.data(), 4, glm::vec3(0.0f, 0.0f, -1.0f), color);
  return *this;
}

MeshBuilder& MeshBuilder::Face(const glm::mat4& at, std::span<const glm::vec2> outline,
                               std::span<const glm::vec4> colors) {
  if (outline.size() < 3 || colors.empty()) return *this;
  std::vector<glm::vec3> points;
  std::vector<glm::vec4> corners;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    points.emplace_back(outline[i], 0.0f);
    // Colours go corner by corner when the counts match; four points with two colours take the
    // first colour throughout.
    corners.push_back(colors[colors.size() == outline.size() ? i : 0]);
  }
  Polygon(at, points.data(), nullptr, static_cast<int>(points.size()), glm::vec3(0.0f, 0.0f, -1.0f), corners[0],
          corners.data());
  return *this;
}

MeshBuilder& MeshBuilder::Loft(const glm::mat4& at, std::span<const LoftRing> rings, const LoftPaint& paint,
                               glm::vec4 capColor) {
  // The checks come before the first Polygon call, so rings that are rejected add nothing to the
  // mesh.
  if (rings.size() < 2) return *this;
  const std::size_t count = rings.front().outline.size();
  for (const LoftRing& ring : rings) {
    if (ring.outline.size() != count) return *this;
  }
  if (count < 3) return *this;
  auto point = [&](std::size_t ring, std::size_t i) {
    return glm::vec3(rings[ring].outline[i % count], rings[ring].z);
  };
  auto centre = [&](std::size_t ring) {
    glm::vec2 sum(0.0f);
    for (const glm::vec2& p : rings[ring].outline) sum += p;
    return glm::vec3(sum / static_cast<float>(count), rings[ring].z);
  };
  for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
    // Faces turn away from the axis between the two rings; a quad that is not flat is two
    // triangles, each flat.
    const glm::vec3 inside = (centre(r) + centre(r + 1)) * 0.5f;
    for (std::size_t i = 0; i < count; ++i) {
      const glm::vec4 color = paint(static_cast<int>(r), static_cast<int>(i));
      const std::array<glm::vec3, 3> first{point(r, i), point(r, i + 1), point(r + 1, i + 1)};
      const std::array<glm::vec3, 3> second{point(r, i), point(r + 1, i + 1), point(r + 1, i)};
      for (const auto& tri : {first, second}) {
        if (glm::length(glm::cross(tri[1] - tri[0], tri[2] - tri[0])) > 1e-9f) {
          Polygon(at, tri.data(), nullptr, 3, inside, color);
        }
      }
    }
  }
  for (std::size_t r : {std::size_t{0}, rings.size() - 1}) {
    std::vector<glm::vec3> cap;
    for (std::size_t i = 0; i < count; ++i) {
      const glm::vec3 p = point(r, i);
      if (cap.empty() || glm::distance(cap.back(), p) > 1e-5f) cap.push_back(p);
    }
    // The loop compares with the point kept before, so a repeat across the seam remains: A, A, B,
    // C, A becomes A, B, C, A and here A, B, C.
    if (cap.size() > 3 && glm::distance(cap.front(), cap.back()) <= 1e-5f) cap.pop_back();
    if (cap.size() < 3) continue;
    // One unit into the solid, +z from the first ring and -z from the last, which relies on the
    // rings rising in z.
    const glm::vec3 inside = centre(r) + glm::vec3(0.0f, 0.0f, r == 0 ? 1.0f : -1.0f);
    Polygon(at, cap.data(), nullptr, static_cast<int>(cap.size()), inside, capColor);
  }
  return *this;
}

// Source vertices stay shared; their indices shift by the count already present, so index 5
// becomes 29 behind 24 existing vertices.
MeshBuilder& MeshBuilder::Append(const MeshData& mesh, const glm::mat4& at, glm::vec4 tint) {
  const glm::mat3 normalMatrix = NormalMatrix(at);
  const bool mirrored = glm::determinant(glm::mat3(at)) < 0.0f;
  const std::uint32_t first = static_cast<std::uint32_t>(mesh_.vertices.size());
  for (const Vertex& v : mesh.vertices) Emit(at, normalMatrix, v.position, v.normal, v.uv, v.color * tint);
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    std::uint32_t a = first + mesh.indices[i], b = first + mesh.indices[i + 1], c = first + mesh.indices[i + 2];
    if (mirrored) std::swap(b, c);
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
  }
  return *this;
}

MeshRef SelectTriangles(const MeshData& mesh, const std::function<bool(const glm::vec4& color)>& keep,
                        std::string name) {
  MeshData part;
  part.name = std::move(name);
  // Maps old vertex numbers to new ones, ~0u meaning not copied yet. Kept triangles (7, 8, 9) and
  // (9, 8, 12) become (0, 1, 2) and (2, 1, 3).
  std::vector<std::uint32_t> renumbered(mesh.vertices.size(), ~0u);
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    if (!keep(mesh.vertices[mesh.indices[i]].color)) continue;
    for (std::size_t corner = i; corner < i + 3; ++corner) {
      std::uint32_t& index = renumbered[mesh.indices[corner]];
      if (index == ~0u) {
        index = static_cast<std::uint32_t>(part.vertices.size());
        part.vertices.push_back(mesh.vertices[mesh.indices[corner]]);
        part.bounds.Extend(part.vertices.back().position);
      }
      part.indices.push_back(index);
    }
  }
  return std::make_shared<const MeshData>(std::move(part));
}

MeshRef MeshBuilder::Build(std::string name) {
  mesh_.name = std::move(name);
  auto built = std::make_shared<const MeshData>(std::move(mesh_));
  // Moving leaves the old contents unspecified, so a fresh mesh is assigned and the builder can
  // start again.
  mesh_ = MeshData();
  return built;
}

}  // namespace engine
