#pragma once
// Multicast callbacks. The handler list is immutable once published: adding or removing a
// handler builds a new list and swaps it in atomically, so a raise that is under way keeps
// calling the list it started with, on any thread, while handlers add or remove themselves.
#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Function = std::function<void(Args...)>;

  Event() : handlers_(std::make_shared<const List>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // A member function on an object; its identity is the pair (object, member function).
  template <class T>
  void Add(T* object, void (T::*method)(Args...)) {
    Insert(Handler{object, KeyOf(method), [object, method](Args... args) { (object->*method)(args...); }});
  }
  template <class T>
  void Remove(T* object, void (T::*method)(Args...)) {
    Erase(object, KeyOf(method));
  }

  // Any callable; its identity is `owner` (one handler per owner is the usual use).
  void Add(const void* owner, Function function) { Insert(Handler{owner, MethodKey{}, std::move(function)}); }
  void Remove(const void* owner) { Erase(owner, MethodKey{}); }

  // Adding the same identity twice calls it twice; removing takes away the latest addition.
  void Raise(Args... args) const {
    const std::shared_ptr<const List> list = handlers_.load();
    for (const Handler& handler : *list) handler.function(args...);
  }
  bool HasHandlers() const { return !handlers_.load()->empty(); }
  std::size_t HandlerCount() const { return handlers_.load()->size(); }
  void Clear() { handlers_.store(std::make_shared<const List>()); }

 private:
  using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;
  struct Handler {
    const void* owner;
    MethodKey method;
    Function function;
  };
  using List = std::vector<Handler>;

  template <class M>
  static MethodKey KeyOf(M method) {
    static_assert(sizeof(M) <= sizeof(MethodKey));
    MethodKey key{};
    std::memcpy(key.data(), &method, sizeof(M));
    return key;
  }

  void Insert(Handler handler) {
    std::shared_ptr<const List> current = handlers_.load();
    for (;;) {
      auto next = std::make_shared<List>(*current);
      next->push_back(handler);
      if (handlers_.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next)))) return;
    }
  }

  void Erase(const void* owner, const MethodKey& method) {
    std::shared_ptr<const List> current = handlers_.load();
    for (;;) {
      auto next = std::make_shared<List>(*current);
      auto found = std::find_if(next->rbegin(), next->rend(), [&](const Handler& handler) {
        return handler.owner == owner && handler.method == method;
      });
      if (found == next->rend()) return;
      next->erase(std::next(found).base());
      if (handlers_.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next)))) return;
    }
  }

  std::atomic<std::shared_ptr<const List>> handlers_;
};

}  // namespace engine
