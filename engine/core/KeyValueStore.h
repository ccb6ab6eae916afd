#pragma once
// The persistent key-value store the game keeps its progress in: int and string values by
// key, a default for absent keys. Implementations commit every write before returning.
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;
  virtual int GetInt(const std::string& key, int fallback = 0) = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual std::string GetString(const std::string& key, const std::string& fallback = {}) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual bool HasKey(const std::string& key) = 0;
  virtual void DeleteKey(const std::string& key) = 0;
};

// Kept in memory only: the fallback when no data directory can be written, and for tests.
class MemoryStore final : public KeyValueStore {
 public:
  int GetInt(const std::string& key, int fallback = 0) override;
  void SetInt(const std::string& key, int value) override { values_[key] = value; }
  std::string GetString(const std::string& key, const std::string& fallback = {}) override;
  void SetString(const std::string& key, const std::string& value) override { values_[key] = value; }
  bool HasKey(const std::string& key) override { return values_.count(key) != 0; }
  void DeleteKey(const std::string& key) override { values_.erase(key); }

 private:
  std::map<std::string, std::variant<int, std::string>> values_;
};

}  // namespace engine
