/*
 * Keeps an object's place in the tree and its activity in step, and runs the component hooks when
 * that activity changes. SetActive and SetParent end in RefreshActive, which derives the effective
 * state from the own flag and the parent's cached state, then calls Activate or Deactivate, and
 * these pass the change on to the children. Hooks may add components or move objects during such a
 * walk, so the loops go by index and over copies of the child lists.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

Object::Object(World& world, Scene* scene, std::string objectName)
    : name(std::move(objectName)), world_(&world), scene_(scene) {}

Object::~Object() = default;

Object& Object::Root() {
  Object* at = this;
  while (at->parent_ != nullptr) at = at->parent_;
  return *at;
}

// The parent's cached flag already covers everything above it; a root depends on its scene being
// live instead.
bool Object::ParentActive() const {
  if (parent_ != nullptr) return parent_->activeInHierarchy_;
  return scene_ != nullptr && scene_->Live();
}

void Object::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive();
}

void Object::RefreshActive() {
  const bool should = !IsDestroyed() && activeSelf_ && ParentActive();
  if (should == activeInHierarchy_) return;
  if (should) {
    Activate();
  } else {
    Deactivate();
  }
}

void Object::Activate() {
  // Set before the hooks run: AttachComponent and the children's RefreshActive both read this
  // flag.
  activeInHierarchy_ = true;
  world_->StructureChanged();
  // Components added during these hooks are appended and handled by AttachComponent.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& component = *components_[i];
    if (component.IsDestroyed()) continue;
    if (!component.awoken_) {
      component.awoken_ = true;
      component.Awake();
    }
    // Awake may have deactivated the object. Enabling further components now would leave them on
    // in an inactive object.
    if (!activeInHierarchy_) return;
    if (component.enabled_ && !component.enabledState_ && !component.IsDestroyed()) {
      // Recorded before the hook, so a deactivation from inside OnEnable finds it set and calls
      // OnDisable.
      component.enabledState_ = true;
      world_->Enabled(component);
      component.OnEnable();
    }
    if (!activeInHierarchy_) return;
  }
  std::vector<Object*> children;
  for (const auto& child : children_) children.push_back(child.get());
  for (Object* child : children) {
    if (!activeInHierarchy_) return;
    if (child->parent_ == this) child->RefreshActive();
  }
}

void Object::Deactivate() {
  activeInHierarchy_ = false;
  world_->StructureChanged();
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& component = *components_[i];
    // Ends the sequences of disabled components too, ahead of OnDisable; deferred calls stay
    // scheduled.
    world_->scheduler_.StopAll(component);
    if (component.enabledState_) {
      component.enabledState_ = false;
      component.OnDisable();
    }
  }
  std::vector<Object*> children;
  for (const auto& child : children_) children.push_back(child.get());
  for (Object* child : children) {
    if (child->parent_ == this) child->RefreshActive();
  }
}

void Object::AttachComponent(std::unique_ptr<Component> component, Component::Cloner cloner) {
  Component& added = *component;
  added.object_ = this;
  added.cloner_ = cloner;
  components_.push_back(std::move(component));
  world_->StructureChanged();
  // On an inactive object no hook runs here; Activate calls Awake when the object first becomes
  // active.
  if (activeInHierarchy_ && !IsDestroyed()) {
    added.awoken_ = true;
    added.Awake();
    if (activeInHierarchy_ && added.enabled_ && !added.enabledState_ && !added.IsDestroyed()) {
      added.enabledState_ = true;
      world_->Enabled(added);
      added.OnEnable();
    }
  }
}

void Object::SetScene(Scene* scene) {
  scene_ = scene;
  for (const auto& child : children_) child->SetScene(scene);
}

void Object::SetParent(Object* parent, bool keepWorld) {
  if (parent == parent_ || parent == this) return;
  // Walking up from the new parent finds a cycle: moving A under its grandchild C passes C, B,
  // then A, and is refused.
  for (Object* at = parent; at != nullptr; at = at->parent_) {
    if (at == this) {
      log::Warn("cannot move object '", name, "' under its own child '", parent->name, "'");
      return;
    }
  }
  const glm::vec3 worldPosition = transform.Position();
  const glm::quat worldRotation = transform.Rotation();

  auto& from = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
  // Ownership is taken out before the entry is erased, or the erase would destroy this object.
  std::unique_ptr<Object> self = std::move(*it);
  from.erase(it);

  parent_ = parent;
  if (parent != nullptr) {
    SetScene(parent->scene_);
    parent->children_.push_back(std::move(self));
  } else {
    scene_->roots_.push_back(std::move(self));
  }
  if (keepWorld) transform.SetPositionAndRotation(worldPosition, worldRotation);
  world_->StructureChanged();
  // Comes last because its hooks may read the new parent, scene and position.
  RefreshActive();
}

Object* Object::FindChild(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (const auto& child : children_) {
    if (child->IsDestroyed() || child->name != head) continue;
    if (slash == std::string_view::npos) return child.get();
    // Same-named siblings are tried in turn: for "a/b", a second "a" is searched when the first
    // has no "b".
    if (Object* found = child->FindChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

Object* Object::FindDescendant(std::string_view objectName) const {
  for (const auto& child : children_) {
    if (child->IsDestroyed()) continue;
    if (child->name == objectName) return child.get();
    if (Object* found = child->FindDescendant(objectName)) return found;
  }
  return nullptr;
}

void Object::SendTriggerEnter(Object& volume) {
  // A handler may add components and so move the vector's storage; going by index survives that,
  // and the added ones are reached in this same pass.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& component = *components_[i];
    if (component.IsActiveAndEnabled()) component.OnTriggerEnter(volume);
  }
}

void Object::SendCollisionEnter(const Collision& collision) {
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& component = *components_[i];
    if (component.IsActiveAndEnabled()) component.OnCollisionEnter(collision);
  }
}

}  // namespace engine
