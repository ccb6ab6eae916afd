/*
 * Parses a JSON text into one shared, constant tree and walks it with small cursors. Open reads
 * the file and hands its text to Parse, which returns a cursor on the root; each [] then gives a
 * new cursor one step deeper, with its path extended by that step. The typed readers check kind
 * and range before converting, and their failures go through Fail, which puts file and path before
 * the problem. Cursors share ownership of the tree and the file name, so a nested one stays valid
 * after the root cursor is gone.
 */
#include "game/core/DataFile.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace game {

// `value` must point into the tree that `root` owns: value_ is a plain pointer, and root_ is what
// keeps its target alive.
DataField::DataField(std::shared_ptr<const std::string> file, std::shared_ptr<const nlohmann::json> root,
                     const nlohmann::json* value, std::string path)
    : file_(std::move(file)), root_(std::move(root)), value_(value), path_(std::move(path)) {}

DataField DataField::Open(const std::string& file) {
  // A directory opens as a stream and reads as nothing: say what it is instead.
  std::error_code error;
  // With the error_code this test does not throw: a path that cannot be examined counts as no
  // directory and goes on to the open check below.
  if (std::filesystem::is_directory(file, error)) throw DataError(file + ": cannot be read: it is a directory");
  std::ifstream in(file, std::ios::binary);
  if (!in) throw DataError(file + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(file, text.str());
}

DataField DataField::Parse(const std::string& file, std::string_view text) {
  // The last argument turns the parser's exceptions off, so bad text comes back as a discarded
  // value and is reported as a DataError.
  auto root = std::make_shared<nlohmann::json>(nlohmann::json::parse(text, nullptr, false));
  if (root->is_discarded()) throw DataError(file + ": not valid JSON");
  auto name = std::make_shared<const std::string>(file);
  // Taken before the move below: once `root` has been moved from, its get() would be null.
  const nlohmann::json* value = root.get();
  return DataField(std::move(name), std::move(root), value, "");
}

// Ends each failed read by throwing, for example "city.json: roads[3].from: missing"; an empty
// path stands for the root.
void DataField::Fail(const std::string& problem) const {
  throw DataError(*file_ + ": " + (path_.empty() ? std::string("(top level)") : path_) + ": " + problem);
}

const nlohmann::json& DataField::Object() const {
  if (!value_->is_object()) Fail("expected an object");
  return *value_;
}

// False, not a failure, when the value is no object. A member holding null is present, so the
// reader called on it fails.
bool DataField::Has(std::string_view key) const { return value_->is_object() && value_->contains(key); }

DataField DataField::operator[](std::string_view key) const {
  const nlohmann::json& object = Object();
  const std::string path = path_.empty() ? std::string(key) : path_ + "." + std::string(key);
  auto found = object.find(key);
  // The temporary field exists for its path: the message then names the absent member and not the
  // object around it.
  if (found == object.end()) DataField(file_, root_, value_, path).Fail("missing");
  return DataField(file_, root_, &*found, path);
}

DataField DataField::operator[](std::size_t index) const {
  if (!value_->is_array()) Fail("expected an array");
  const std::string path = path_ + "[" + std::to_string(index) + "]";
  // Checked first because indexing a constant JSON array past its end is undefined behaviour.
  if (index >= value_->size()) DataField(file_, root_, value_, path).Fail("missing");
  return DataField(file_, root_, &(*value_)[index], path);
}

std::size_t DataField::Size() const {
  if (!value_->is_array()) Fail("expected an array");
  return value_->size();
}

std::string DataField::String() const {
  if (!value_->is_string()) Fail("expected a text");
  std::string text = value_->get<std::string>();
  if (text.empty()) Fail("must not be empty");
  return text;
}

bool DataField::Bool() const {
  if (!value_->is_boolean()) Fail("expected true or false");
  return value_->get<bool>();
}

float DataField::Float(float min, float max) const {
  if (!value_->is_number()) Fail("expected a number");
  const double number = value_->get<double>();
  // Both bounds are allowed, and the test is made in double, before the value is narrowed to
  // float.
  if (!std::isfinite(number) || number < min || number > max) {
    std::ostringstream message;
    message << number << " is outside " << min << " to " << max;
    Fail(message.str());
  }
  return static_cast<float>(number);
}

int DataField::Int(int min, int max) const {
  if (value_->is_number_float()) {
    // A whole number written with a fraction or an exponent ("300.0", "1e30") is read as one.
    const double number = value_->get<double>();
    // 300.0 equals its truncation and passes; 2.5 does not.
    if (!std::isfinite(number) || number != std::trunc(number)) Fail("expected a whole number");
    const std::string range = "outside " + std::to_string(min) + " to " + std::to_string(max);
    // The range is tested before the cast, since converting a double such as 1e30 to int is
    // undefined.
    if (number > max) Fail(value_->dump() + " is too large, " + range);
    if (number < min) Fail(value_->dump() + " is too small, " + range);
    return static_cast<int>(number);
  }
  if (!value_->is_number_integer()) Fail("expected a whole number");
  // Compared in the type the parser kept, so that a huge unsigned value is not wrapped first,
  // and reported as written.
  const bool inRange = value_->is_number_unsigned()
                           ? max >= 0 && value_->get<unsigned long long>() <= static_cast<unsigned long long>(max) &&
                                 value_->get<unsigned long long>() >= static_cast<unsigned long long>(std::max(min, 0))
                           : value_->get<long long>() >= min && value_->get<long long>() <= max;
  // The parser keeps non-negative integers as unsigned: 3000000000 with a max of 100 fails here as
  // 3000000000, not as a wrapped negative number.
  if (!inRange) Fail(value_->dump() + " is outside " + std::to_string(min) + " to " + std::to_string(max));
  return static_cast<int>(value_->get<long long>());
}

glm::vec3 DataField::Color() const {
  const std::string text = String();
  auto hex = [&](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    Fail("expected a colour like \"#ffcc00\", got \"" + text + "\"");
  };
  // Tested before the digits are read, so the indexes 1 to 6 used below exist.
  if (text.size() != 7 || text[0] != '#') Fail("expected a colour like \"#ffcc00\", got \"" + text + "\"");
  glm::vec3 color;
  for (int i = 0; i < 3; ++i) {
    // Two digits make one channel: in "#ffcc00" the "cc" gives 12 * 16 + 12 = 204, and 204 / 255 =
    // 0.8.
    color[i] = static_cast<float>(hex(text[1 + 2 * i]) * 16 + hex(text[2 + 2 * i])) / 255.0f;
  }
  return color;
}

// The fallback is returned without a range check and stands in for an absent member; a present one
// of the wrong kind or range still fails.
float DataField::FloatOr(std::string_view key, float fallback, float min, float max) const {
  return Has(key) ? (*this)[key].Float(min, max) : fallback;
}

int DataField::IntOr(std::string_view key, int fallback, int min, int max) const {
  return Has(key) ? (*this)[key].Int(min, max) : fallback;
}

bool DataField::BoolOr(std::string_view key, bool fallback) const { return Has(key) ? (*this)[key].Bool() : fallback; }

}  // namespace game
