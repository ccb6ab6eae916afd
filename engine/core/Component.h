#pragma once
// Base of everything that lives on an object. The engine calls the life-cycle hooks in a fixed
// order (see World.h for the frame order):
//   Awake      once, the first time the object is active in the hierarchy;
//   OnEnable   each time the component becomes active and enabled;
//   Start      once, before its first frame step;
//   FixedUpdate each physics step, Update each frame, LateUpdate after the frame's sequences;
//   OnDisable  each time it stops being active and enabled;
//   OnDestroy  once, when it or its object is destroyed (only if Awake ran).
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Collision.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {

class Object;
class Transform;
class World;

// Maps originals to their copies while an object tree is copied, so components can point their
// references at the copy's own children.
class CloneMap {
 public:
  void Add(const Object* original, Object* copy) { objects_[original] = copy; }
  void Add(const Component* original, Component* copy) { components_[original] = copy; }
  Object* Find(const Object* original) const;
  Component* Find(const Component* original) const;
  // Repoints a reference into the copied tree; references outside the tree are kept.
  template <class T>
  void Remap(Ref<T>& ref) const;

 private:
  std::unordered_map<const Object*, Object*> objects_;
  std::unordered_map<const Component*, Component*> components_;
};

// A class's name without namespaces or template arguments ("demo::ScoreBoard" -> "ScoreBoard").
std::string ShortTypeName(const std::type_info& type);

class Component {
 public:
  virtual ~Component();
  Component& operator=(const Component&) = delete;

  Object& GetObject() const { return *object_; }
  Transform& GetTransform() const;
  World& GetWorld() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  bool IsDestroyed() const { return !life_->alive; }

  // Deferred calls by method name (see Methods()). They run in game time, keep running while
  // the object is hidden and end with the component. An unknown name is logged and ignored.
  void Invoke(std::string_view method, float delay);
  void InvokeRepeating(std::string_view method, float delay, float interval);
  void CancelInvoke(std::string_view method);
  void CancelInvoke();
  bool IsInvoking(std::string_view method) const;
  bool IsInvoking() const;

  // Timed sequences: started at once (they run until their first wait), resumed after the
  // frame's deferred calls, ended when the object is hidden or destroyed. A sequence can only
  // start while the object is active.
  SequenceHandle StartSequence(Sequence sequence, std::string name = {});
  void StopSequence(std::string_view name);
  void StopSequence(SequenceHandle handle);
  void StopAllSequences();
  bool IsSequenceRunning(std::string_view name) const;

  const std::shared_ptr<LifeFlag>& LifeToken() const { return life_; }

  // The class's short name for logs ("ScoreBoard").
  std::string TypeName() const;

 protected:
  Component() = default;
  // A copy shares none of the engine's bookkeeping; only the enabled flag is carried over.
  Component(const Component& other) : enabled_(other.enabled_) {}

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Object& /*volume*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  // After this component was copied with its object tree: repoint references (CloneMap::Remap).
  virtual void OnCloned(const CloneMap& /*map*/) {}

  // The method names this class can be called by.
  virtual const MethodTable& Methods() const;

 private:
  friend class Object;
  friend class Scheduler;
  friend class World;
  using Cloner = std::unique_ptr<Component> (*)(const Component&);

  Object* object_ = nullptr;
  Cloner cloner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledState_ = false;  // OnEnable delivered and OnDisable not yet
  // Live timed sequences and deferred calls of this component, so ending a component with
  // none costs nothing.
  int sequenceCount_ = 0;
  int callCount_ = 0;
  std::shared_ptr<LifeFlag> life_ = std::make_shared<LifeFlag>();
};

}  // namespace engine
