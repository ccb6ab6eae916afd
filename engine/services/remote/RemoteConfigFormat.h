#pragma once
// The two texts the remote configuration client reads from outside, as pure functions so that
// each can be checked alone: the endpoint's answer and the cache file kept between runs.
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

using ConfigValues = std::map<std::string, std::string, std::less<>>;

// An answer's body: one JSON object whose values are strings, numbers or booleans, each read
// as its text ("5", "true").
struct ConfigAnswer {
  ConfigValues values;
  // One line for each key whose value is of another kind (null, an object, an array); the key
  // is left out of `values`.
  std::vector<std::string> skipped;
};
Result<ConfigAnswer> ParseConfigAnswer(std::string_view body);

// The cache file: {"fetchTime": ms since the epoch, "throttledUntil": ms, "values": {key: text}}.
struct ConfigCache {
  std::chrono::system_clock::time_point throttledUntil{};  // the epoch: not throttled
  std::optional<ConfigValues> values;                      // the values of the last successful fetch, if any
  std::chrono::system_clock::time_point fetchTime{};       // when they were fetched
  bool operator==(const ConfigCache&) const = default;
};
// A failure names the field at fault, quoting a time as it is written.
Result<ConfigCache> ParseConfigCache(std::string_view text);
// The file's text; the times are kept to the millisecond.
std::string FormatConfigCache(const ConfigCache& cache);

}  // namespace engine
