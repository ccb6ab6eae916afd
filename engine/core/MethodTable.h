#pragma once
// The names by which a component class may be called through deferred calls. Each class builds
// its table once (a function-local static) from member functions without arguments.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Component;

class MethodTable {
 public:
  using Call = std::function<void(Component&)>;

  MethodTable() = default;

  // MethodTable::Of<T>({{"Name", &T::Name}, ...}), optionally extending a base class's table.
  template <class T>
  static MethodTable Of(std::initializer_list<std::pair<const char*, void (T::*)()>> methods,
                        const MethodTable& base = MethodTable()) {
    MethodTable table = base;
    for (const auto& [name, method] : methods) {
      table.entries_.push_back({name, [method = method](Component& self) { (static_cast<T&>(self).*method)(); }});
    }
    return table;
  }

  const Call* Find(std::string_view name) const {
    for (const auto& entry : entries_) {
      if (entry.first == name) return &entry.second;
    }
    return nullptr;
  }

 private:
  std::vector<std::pair<std::string, Call>> entries_;
};

}  // namespace engine
