/*
 * Converts between JSON text and the values the client works with. The endpoint's answer is read
 * leniently: an unusable value costs only its own key. The cache file is read strictly: one bad
 * field that is read refuses the whole file. Cache times pass through CacheMillis for the range
 * check before FromMillis converts them, and ToMillis is the way back.
 */
#include "engine/services/remote/RemoteConfigFormat.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

using SystemClock = std::chrono::system_clock;
using Json = nlohmann::json;

// The cast drops the part below a millisecond, so a time read back can be slightly earlier than
// the one saved.
long long ToMillis(SystemClock::time_point time) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}
// Cache times are kept as milliseconds since the epoch; those from the epoch to the clock's
// latest time (in 2262 with nanosecond ticks) convert without overflow.
constexpr long long kLatestMillis =
    std::chrono::duration_cast<std::chrono::milliseconds>(SystemClock::duration::max()).count();

// The time a cache field holds, when it is a whole number in range.
std::optional<long long> CacheMillis(const Json& value) {
  // Tested first because is_number_integer is also true for unsigned numbers. The range is
  // compared while still unsigned: a number too big for long long could turn negative if it were
  // cast before the check.
  if (value.is_number_unsigned()) {
    const auto millis = value.get<unsigned long long>();
    if (millis <= static_cast<unsigned long long>(kLatestMillis)) return static_cast<long long>(millis);
  } else if (value.is_number_integer()) {
    const auto millis = value.get<long long>();
    if (millis >= 0 && millis <= kLatestMillis) return millis;
  }
  return std::nullopt;
}

// `millis` must lie between 0 and kLatestMillis, as CacheMillis ensures. With nanosecond ticks the
// cast multiplies by 1,000,000, which would overflow for larger values.
SystemClock::time_point FromMillis(long long millis) {
  return SystemClock::time_point(std::chrono::duration_cast<SystemClock::duration>(std::chrono::milliseconds(millis)));
}

// Called once ValueText has found no text, so strings, numbers and booleans do not reach the
// default.
const char* KindName(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::object: return "an object";
    case Json::value_t::array: return "an array";
    default: return "not a string, number or boolean";
  }
}

// The text a value is read as; nothing for values that have none.
std::optional<std::string> ValueText(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
  // dump writes a number as JSON text, so 5 gives "5" and 1.50 gives "1.5". Strings are handled
  // above because dump would keep their quotes.
  if (value.is_number()) return value.dump();
  return std::nullopt;
}

}  // namespace

Result<ConfigAnswer> ParseConfigAnswer(std::string_view body) {
  // With exceptions turned off, malformed text gives a discarded value instead of a throw.
  const Json json = Json::parse(body, nullptr, false);
  if (json.is_discarded()) return Fail("the answer is not valid JSON");
  if (!json.is_object()) return Fail("the answer is not a JSON object");
  ConfigAnswer answer;
  for (const auto& [key, value] : json.items()) {
    if (std::optional<std::string> text = ValueText(value)) {
      answer.values.emplace(key, std::move(*text));
    } else {
      answer.skipped.push_back("key '" + key + "' skipped: its value is " + KindName(value));
    }
  }
  return answer;
}

Result<ConfigCache> ParseConfigCache(std::string_view text) {
  const Json json = Json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return Fail("not a JSON object");
  // A time field: a whole number of milliseconds in range, else the reason, quoting the field as written.
  auto readTime = [&](const char* field) -> Result<SystemClock::time_point> {
    // at() throws when the field is missing, so callers check contains() first.
    const Json& value = json.at(field);
    // A number written with a fraction or exponent, such as 1.5e3, is a floating-point value here
    // and is refused.
    if (!value.is_number_integer()) return Fail(std::string("field '") + field + "' is not an integer");
    const std::optional<long long> millis = CacheMillis(value);
    if (!millis) return Fail(std::string("field '") + field + "' is out of range: " + value.dump());
    return FromMillis(*millis);
  };
  ConfigCache cache;
  if (json.contains("throttledUntil")) {
    Result<SystemClock::time_point> until = readTime("throttledUntil");
    if (!until) return until.TakeFailure();
    cache.throttledUntil = *until;
  }
  if (json.contains("values")) {
    // Values need their fetch time, since the client judges their age by it. A fetchTime without
    // values is ignored.
    if (!json.contains("fetchTime")) return Fail("field 'fetchTime' is missing");
    Result<SystemClock::time_point> fetched = readTime("fetchTime");
    if (!fetched) return fetched.TakeFailure();
    cache.fetchTime = *fetched;
    const Json& values = json.at("values");
    if (!values.is_object()) return Fail("field 'values' is not an object");
    // Set even for an empty object, so "fetched, but no keys" stays distinct from "never fetched".
    cache.values.emplace();
    for (const auto& [key, value] : values.items()) {
      if (!value.is_string()) return Fail("field 'values." + key + "' is not a string");
      cache.values->emplace(key, value.get<std::string>());
    }
  }
  return cache;
}

std::string FormatConfigCache(const ConfigCache& cache) {
  Json json = Json::object();
  // The epoch means no throttle and is left out; a missing field reads back as the epoch.
  if (cache.throttledUntil != SystemClock::time_point{}) json["throttledUntil"] = ToMillis(cache.throttledUntil);
  if (cache.values) {
    json["fetchTime"] = ToMillis(cache.fetchTime);
    json["values"] = *cache.values;
  }
  return json.dump(2) + "\n";
}

}  // namespace engine
