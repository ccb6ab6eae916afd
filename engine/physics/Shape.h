#pragma once
// Description of a collision shape; the physics world makes the Bullet shape from it.
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

struct BoxPart {
  glm::vec3 halfExtents{0.5f};
  glm::vec3 offset{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// Triangles for large static geometry: ray casts against them are exact (against large boxes
// Bullet's convex ray cast is not, and wheels read the road by ray).
struct TriangleMesh {
  std::vector<glm::vec3> vertices;
  std::vector<unsigned> indices;  // three per triangle
  // Adds the six faces of a box.
  void AddBox(const glm::vec3& center, const glm::vec3& halfExtents,
              const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  // Adds a horizontal rectangle facing up.
  void AddQuadUp(const glm::vec3& min, const glm::vec3& max);
  bool Empty() const { return indices.empty(); }
};

struct Shape {
  enum class Kind { Boxes, Sphere, Plane, Mesh };
  Kind kind = Kind::Boxes;
  std::vector<BoxPart> boxes;          // Boxes: one box, or several as a compound
  float radius = 0.5f;                 // Sphere
  glm::vec3 normal{0.0f, 1.0f, 0.0f};  // Plane: points with dot(normal, p) == constant
  float constant = 0.0f;
  TriangleMesh mesh;  // Mesh: static bodies only

  static Shape Box(const glm::vec3& halfExtents, const glm::vec3& offset = glm::vec3(0.0f)) {
    Shape shape;
    shape.boxes.push_back({halfExtents, offset, {1.0f, 0.0f, 0.0f, 0.0f}});
    return shape;
  }
  static Shape Compound(std::vector<BoxPart> parts) {
    Shape shape;
    shape.boxes = std::move(parts);
    return shape;
  }
  static Shape SphereOf(float r) {
    Shape shape;
    shape.kind = Kind::Sphere;
    shape.radius = r;
    return shape;
  }
  static Shape MeshOf(TriangleMesh triangles) {
    Shape shape;
    shape.kind = Kind::Mesh;
    shape.mesh = std::move(triangles);
    return shape;
  }
  static Shape PlaneOf(const glm::vec3& n, float c) {
    Shape shape;
    shape.kind = Kind::Plane;
    shape.normal = n;
    shape.constant = c;
    return shape;
  }
};

}  // namespace engine
