#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Object.h"

namespace engine {

glm::mat4 Transform::LocalMatrix() const {
  // translate * rotate * scale, written out: the rotation's columns scaled, the position last.
  const glm::mat3 r = glm::mat3_cast(localRotation);
  return glm::mat4(glm::vec4(r[0] * localScale.x, 0.0f), glm::vec4(r[1] * localScale.y, 0.0f),
                   glm::vec4(r[2] * localScale.z, 0.0f), glm::vec4(localPosition, 1.0f));
}

glm::mat4 Transform::LocalToWorld() const {
  const Object* parent = owner_->Parent();
  return parent ? parent->transform.LocalToWorld() * LocalMatrix() : LocalMatrix();
}

glm::vec3 Transform::Position() const {
  const Object* parent = owner_->Parent();
  return parent ? parent->transform.TransformPoint(localPosition) : localPosition;
}

glm::quat Transform::Rotation() const {
  const Object* parent = owner_->Parent();
  return parent ? parent->transform.Rotation() * localRotation : localRotation;
}

glm::vec3 Transform::LossyScale() const {
  const Object* parent = owner_->Parent();
  return parent ? parent->transform.LossyScale() * localScale : localScale;
}

void Transform::SetPosition(const glm::vec3& world) {
  const Object* parent = owner_->Parent();
  localPosition = parent ? parent->transform.InverseTransformPoint(world) : world;
}

void Transform::SetRotation(const glm::quat& world) {
  const Object* parent = owner_->Parent();
  localRotation = parent ? glm::inverse(parent->transform.Rotation()) * world : world;
}

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  // Up the chain a point at a time: a matrix-vector product per level instead of building
  // the whole local-to-world matrix.
  const glm::vec3 inParent = glm::vec3(LocalMatrix() * glm::vec4(local, 1.0f));
  const Object* parent = owner_->Parent();
  return parent ? parent->transform.TransformPoint(inParent) : inParent;
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  // Down the chain from the root, undoing each level's translate, rotate and scale in turn,
  // rather than inverting the composed matrix.
  const Object* parent = owner_->Parent();
  const glm::vec3 inParent = parent ? parent->transform.InverseTransformPoint(world) : world;
  return (glm::inverse(localRotation) * (inParent - localPosition)) / localScale;
}

glm::quat EulerDegrees(float x, float y, float z) {
  // Yaw, then pitch, then roll, applied to the object's axes.
  const glm::quat yaw = glm::angleAxis(glm::radians(y), glm::vec3(0, 1, 0));
  const glm::quat pitch = glm::angleAxis(glm::radians(x), glm::vec3(1, 0, 0));
  const glm::quat roll = glm::angleAxis(glm::radians(z), glm::vec3(0, 0, 1));
  return yaw * pitch * roll;
}

}  // namespace engine
