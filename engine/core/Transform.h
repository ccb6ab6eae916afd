#pragma once
// Position, rotation and scale of an object, local to its parent; world values are derived
// through the parent chain on demand.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Object;

class Transform {
 public:
  explicit Transform(Object& owner) : owner_(&owner) {}

  glm::vec3 localPosition{0.0f};
  glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale{1.0f};

  glm::vec3 Position() const;
  glm::quat Rotation() const;
  glm::vec3 LossyScale() const;
  void SetPosition(const glm::vec3& world);
  void SetRotation(const glm::quat& world);
  void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

  // Local-to-world matrix (translation * rotation * scale up the chain).
  glm::mat4 LocalToWorld() const;
  glm::mat4 LocalMatrix() const;

  glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

  Object& GetObject() const { return *owner_; }

 private:
  friend class Object;
  Object* owner_;
};

// Euler angles in degrees (pitch x, yaw y, roll z) to a rotation, the way scenes are written.
glm::quat EulerDegrees(float x, float y, float z);
// A turn about one axis, in degrees: Yaw about y (up), Pitch about x, Roll about z.
inline glm::quat Yaw(float degrees) { return EulerDegrees(0.0f, degrees, 0.0f); }
inline glm::quat Pitch(float degrees) { return EulerDegrees(degrees, 0.0f, 0.0f); }
inline glm::quat Roll(float degrees) { return EulerDegrees(0.0f, 0.0f, degrees); }

}  // namespace engine
