#pragma once
// The persistent key-value store the game keeps its progress in: int and string values by
// key, a fallback for absent keys. Implementations commit every write before returning, or,
// inside a transaction, when the transaction ends. The world is given its store (World's
// constructor, SetStore); MemoryStore is the one kept in memory.
//
// A value stored as the other kind is read when it still stands for one of the kind asked
// for: the text "7" reads as the int 7, the int 7 as the text "7". Any other text read as an
// int gives the fallback.
//
// The fallbacks' defaults belong to this interface: overrides leave them out, so a call reads
// the same whatever static type it goes through.
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "engine/core/Result.h"

namespace engine {

using StoredValue = std::variant<int, std::string>;

// A stored value read as an int: the int itself, or a text that is a decimal int and nothing
// else ("-12"; not " 12", "+12" or "12.0"); empty otherwise.
std::optional<int> StoredInt(const StoredValue& value);
// A stored value read as a text: the text itself, or the decimal digits of an int.
std::string StoredText(const StoredValue& value);

class KeyValueStore {
 public:
  using Value = StoredValue;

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

  // The writes made between the two calls reach the file together, when the outermost
  // transaction ends: a process stopped at any moment leaves all of them stored or none.
  // Reads see each write at once. Transactions nest; use StoreTransaction rather than these.
  virtual void BeginTransaction() {}
  virtual void EndTransaction() {}
};

// One transaction of a store for as long as it lives.
class StoreTransaction {
 public:
  explicit StoreTransaction(KeyValueStore& store) : store_(store) { store_.BeginTransaction(); }
  ~StoreTransaction() { store_.EndTransaction(); }
  StoreTransaction(const StoreTransaction&) = delete;
  StoreTransaction& operator=(const StoreTransaction&) = delete;

 private:
  KeyValueStore& store_;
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
  std::map<std::string, StoredValue> values_;
};

}  // namespace engine
