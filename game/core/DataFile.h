#pragma once
// Reading content files: every problem is reported as "<file>: <field>: <what is wrong>".
// Readers throw DataError at the first problem; ReadDataFile turns it into the failure of a
// Result, so that the exception never leaves the reader.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Result.h"

namespace game {

class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The value `read` returns, or the DataError it throws as a failure.
template <class Read>
auto ReadDataFile(Read&& read) -> engine::Result<decltype(read())> {
  try {
    return read();
  } catch (const DataError& error) {
    return engine::Fail(error.what());
  }
}

// A value inside a parsed file, with the path that leads to it ("roads[3].from").
class DataField {
 public:
  // Reads and parses a JSON file; DataError when it cannot be read or parsed.
  static DataField Open(const std::string& file);
  static DataField Parse(const std::string& file, std::string_view text);

  const std::string& File() const { return *file_; }
  const std::string& Path() const { return path_; }

  bool Has(std::string_view key) const;
  DataField operator[](std::string_view key) const;  // a required member of an object
  DataField operator[](std::size_t index) const;     // an element of an array
  std::size_t Size() const;                          // the length of an array

  std::string String() const;  // non-empty
  bool Bool() const;
  float Float(float min, float max) const;
  int Int(int min, int max) const;
  glm::vec3 Color() const;  // "#rrggbb"
  // An optional member with a default.
  float FloatOr(std::string_view key, float fallback, float min, float max) const;
  int IntOr(std::string_view key, int fallback, int min, int max) const;
  bool BoolOr(std::string_view key, bool fallback) const;

  [[noreturn]] void Fail(const std::string& problem) const;

 private:
  DataField(std::shared_ptr<const std::string> file, std::shared_ptr<const nlohmann::json> root,
            const nlohmann::json* value, std::string path);
  const nlohmann::json& Object() const;

  std::shared_ptr<const std::string> file_;
  std::shared_ptr<const nlohmann::json> root_;
  const nlohmann::json* value_;
  std::string path_;
};

}  // namespace game
