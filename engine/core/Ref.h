#pragma once
// Weak references to objects and components: they read as empty once the target is destroyed,
// even though its memory may be released only at the end of the frame.
#include <memory>

namespace engine {

// Shared between a live thing and every reference to it.
struct LifeFlag {
  bool alive = true;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  template <class U>
  Ref(U* target) {  // NOLINT: implicit like a pointer
    if (target != nullptr) {
      ptr_ = target;
      life_ = target->LifeToken();
    }
  }
  template <class U>
  Ref(const Ref<U>& other) : ptr_(other.Raw()), life_(other.Life()) {}

  T* Get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }

  T* Raw() const { return ptr_; }
  const std::shared_ptr<LifeFlag>& Life() const { return life_; }
  void Reset() {
    ptr_ = nullptr;
    life_.reset();
  }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<LifeFlag> life_;
};

}  // namespace engine
