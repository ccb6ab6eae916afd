#include "engine/core/KeyValueStore.h"

namespace engine {

int MemoryStore::GetInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (const int* value = std::get_if<int>(&it->second)) return *value;
  return fallback;
}

std::string MemoryStore::GetString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (const std::string* value = std::get_if<std::string>(&it->second)) return *value;
  return fallback;
}

}  // namespace engine
