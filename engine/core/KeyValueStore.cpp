/*
 * Reads stored values as either kind, int or text, and answers the in-memory store's lookups
 * through those conversions, so that a key written as one kind can be read as the other.
 */
#include "engine/core/KeyValueStore.h"

#include <charconv>

namespace engine {

std::optional<int> StoredInt(const StoredValue& value) {
  if (const int* number = std::get_if<int>(&value)) return *number;
  const std::string& text = std::get<std::string>(value);
  int number = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  // from_chars stops at the first character it cannot use: "12.0" yields 12 but stops at the dot,
  // short of end, so it is refused.
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return number;
}

std::string StoredText(const StoredValue& value) {
  if (const std::string* text = std::get_if<std::string>(&value)) return *text;
  return std::to_string(std::get<int>(value));
}

int MemoryStore::GetInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  return StoredInt(it->second).value_or(fallback);
}

std::string MemoryStore::GetString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? fallback : StoredText(it->second);
}

}  // namespace engine
