#pragma once
// The persistent key-value store the game keeps its progress in: int and string values by
// key, a fallback for absent keys (and for a key that holds the other kind). Implementations
// commit every write before returning. The world is given its store (World's constructor,
// SetStore); MemoryStore is the one kept in memory.
//
// The fallbacks' defaults belong to this interface: overrides leave them out, so a call reads
// the same whatever static type it goes through.
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "engine/core/Result.h"

namespace engine {

class KeyValueStore {
 public:
  using Value = std::variant<int, std::string>;

  virtual ~KeyValueStore() = default;
  virtual int GetInt(const std::string& key, int fallback = 0) const = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual std::string GetString(const std::string& key, const std::string& fallback = {}) const = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual bool HasKey(const std::string& key) const = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  // Every key with its value: what a copy of the store is made from.
  virtual std::map<std::string, Value> Entries() const = 0;
  // Makes the committed writes durable against a power loss as well (a disk sync); the world
  // asks for it at every scene change, a quiet moment for the disk.
  virtual Status Flush() { return Ok(); }
};

// Kept in memory only: the fallback when no data directory can be written, and for tests.
class MemoryStore final : public KeyValueStore {
 public:
  int GetInt(const std::string& key, int fallback) const override;
  void SetInt(const std::string& key, int value) override { values_[key] = value; }
  std::string GetString(const std::string& key, const std::string& fallback) const override;
  void SetString(const std::string& key, const std::string& value) override { values_[key] = value; }
  bool HasKey(const std::string& key) const override { return values_.count(key) != 0; }
  void DeleteKey(const std::string& key) override { values_.erase(key); }
  std::map<std::string, Value> Entries() const override { return values_; }

 private:
  std::map<std::string, Value> values_;
};

}  // namespace engine
