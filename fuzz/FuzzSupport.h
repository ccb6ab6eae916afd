#pragma once
// What the fuzz targets share: the input as text, a quiet log, the source tree's content, and
// the one check every reader owes its caller: a failure is one line that says what is wrong.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace fuzz {

inline std::string Text(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// The log would print every rejected input; the readers' messages are checked instead.
inline const bool kQuietLog = [] {
  engine::log::SetQuiet(true);
  return true;
}();

// A file of the source tree's content folder ("city/city.json").
inline std::string ContentFile(std::string_view relative) {
  return std::string(TAXISHIFT_SOURCE_DIR) + "/content/" + std::string(relative);
}

// Stops the run as a finding when `holds` is false.
inline void Check(bool holds, std::string_view what, std::string_view detail = {}) {
  if (holds) return;
  std::fprintf(stderr, "fuzz check failed: %s\n%s\n", std::string(what).c_str(), std::string(detail).c_str());
  std::abort();
}

// A failure message: not empty, one line, and starting with `prefix` (the file's name).
inline void CheckMessage(const std::string& message, std::string_view prefix = {}) {
  Check(!message.empty(), "a failure without a message");
  Check(message.find('\n') == std::string::npos, "a failure message of more than one line", message);
  Check(message.compare(0, prefix.size(), prefix) == 0, "a failure message that does not name its source", message);
}

}  // namespace fuzz
