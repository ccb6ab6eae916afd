#pragma once
// Base of the single-instance managers. `Instance()` finds the live instance, else makes an
// object named after the type that carries a new one. A second instance destroys its own whole
// object when it is created, so a manager placed in a scene that is loaded again while the
// first instance survives does not replace it.
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace Velmora {

template <class T>
class Singleton : public engine::Component {
 public:
  // Never null on return.
  static T* Instance() {
    if (T* live = instance.Get()) return live;
    engine::World& world = engine::World::Current();
    instance = world.FindObjectOfType<T>();
    if (!instance) {
      engine::Object& object = world.CreateObject(engine::ShortTypeName(typeid(T)));
      T& created = object.AddComponent<T>();
      instance = &created;
    }
    return instance.Get();
  }

 protected:
  // The creation step; a class that defines its own replaces this one.
  void Awake() override {
    if (!instance) {
      instance = static_cast<T*>(this);
    } else if (instance.Get() != this) {
      GetWorld().Destroy(GetObject());
    }
  }

  static inline engine::Ref<T> instance;
};

}  // namespace Velmora
