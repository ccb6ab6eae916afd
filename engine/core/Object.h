#pragma once
// A scene object: name, tag, active flag, a place in the hierarchy, a transform and components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class World;

class Object {
 public:
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::string name;
  std::string tag = "Untagged";
  Transform transform{*this};

  // The own flag, and whether the object and all its parents are active in a loaded scene.
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Object* Parent() const { return parent_; }
  Object& Root();
  // Moves the object under a new parent (nullptr: to the root of its scene). With keepWorld the
  // world position and rotation stay as they were.
  void SetParent(Object* parent, bool keepWorld = false);
  std::size_t ChildCount() const { return children_.size(); }
  Object& Child(std::size_t index) const { return *children_[index]; }
  // A direct child by name, or a path of names separated by '/'; hidden children count too.
  Object* FindChild(std::string_view path) const;
  // The first object of this name anywhere below, depth first; hidden ones count too.
  Object* FindDescendant(std::string_view name) const;

  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // This object first, then its children depth first; inactive ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  std::size_t ComponentCount() const { return components_.size(); }
  Component& ComponentAt(std::size_t index) const { return *components_[index]; }

  // Delivers a physics event to every active and enabled component of this object.
  void SendTriggerEnter(Object& volume);
  void SendCollisionEnter(const Collision& collision);

  bool IsDestroyed() const { return !life_->alive; }
  bool CompareTag(std::string_view other) const { return tag == other; }
  World& GetWorld() const { return *world_; }
  Scene* GetScene() const { return scene_; }
  const std::shared_ptr<LifeFlag>& LifeToken() const { return life_; }

 private:
  friend class Scene;
  friend class World;
  friend class Component;
  Object(World& world, Scene* scene, std::string objectName);

  void AttachComponent(std::unique_ptr<Component> component, Component::Cloner cloner);
  // Re-derives activeInHierarchy after a change of the own flag, the parent or the scene, and
  // runs the life-cycle hooks of everything whose state changed.
  void RefreshActive();
  void Activate();
  void Deactivate();
  bool ParentActive() const;
  void SetScene(Scene* scene);

  World* world_;
  Scene* scene_;
  Object* parent_ = nullptr;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  std::shared_ptr<LifeFlag> life_ = std::make_shared<LifeFlag>();
};

// For references that may have gone: shown means alive and active in the hierarchy; setting
// a missing object's state does nothing.
inline bool IsShown(const Ref<Object>& object) {
  const Object* target = object.Get();
  return target != nullptr && target->ActiveInHierarchy();
}
inline void SetShown(const Ref<Object>& object, bool shown) {
  if (Object* target = object.Get()) target->SetActive(shown);
}

template <class T, class... Args>
T& Object::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
  auto component = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
  T& ref = *component;
  Component::Cloner cloner = nullptr;
  if constexpr (std::is_copy_constructible_v<T>) {
    cloner = [](const Component& original) -> std::unique_ptr<Component> {
      return std::unique_ptr<Component>(new T(static_cast<const T&>(original)));
    };
  }
  AttachComponent(std::move(component), cloner);
  return ref;
}

template <class T>
T* Object::GetComponent() const {
  for (const auto& component : components_) {
    if (component->IsDestroyed()) continue;
    if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponents() const {
  std::vector<T*> out;
  for (const auto& component : components_) {
    if (component->IsDestroyed()) continue;
    if (auto* typed = dynamic_cast<T*>(component.get())) out.push_back(typed);
  }
  return out;
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
  if (IsDestroyed() || (!includeInactive && !activeInHierarchy_)) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (const auto& child : children_) {
    if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (IsDestroyed() || (!includeInactive && !activeInHierarchy_)) return out;
  for (T* own : GetComponents<T>()) out.push_back(own);
  for (const auto& child : children_) {
    for (T* found : child->GetComponentsInChildren<T>(includeInactive)) out.push_back(found);
  }
  return out;
}

template <class T>
T* Object::GetComponentInParent() const {
  for (const Object* at = this; at != nullptr; at = at->parent_) {
    if (T* found = at->GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
void CloneMap::Remap(Ref<T>& ref) const {
  T* target = ref.Get();
  if (target == nullptr) return;
  if constexpr (std::is_base_of_v<Object, T>) {
    if (Object* copy = Find(target)) ref = static_cast<T*>(copy);
  } else {
    if (Component* copy = Find(target)) ref = static_cast<T*>(copy);
  }
}

}  // namespace engine
