/*
 * Turns a system_clock time into UTC text: Utc splits it into calendar fields and milliseconds,
 * and the two Format functions lay these out, FormatDateTime leaving the milliseconds out.
 */
#include "engine/services/common/TimeText.h"

#include <cstdio>
#include <ctime>

namespace engine {
namespace {

std::tm Utc(std::chrono::system_clock::time_point time, int& millis) {
  using namespace std::chrono;
  const auto sinceEpoch = duration_cast<milliseconds>(time.time_since_epoch());
  auto seconds = duration_cast<std::chrono::seconds>(sinceEpoch);
  millis = static_cast<int>((sinceEpoch - seconds).count());
  // The cast to seconds rounds toward zero, so a time before 1970 leaves a negative rest: -1 ms
  // gives 0 s and -1, moved here to -1 s and 999, or 23:59:59.999.
  if (millis < 0) {
    millis += 1000;
    seconds -= std::chrono::seconds(1);
  }
  const std::time_t whole = static_cast<std::time_t>(seconds.count());
  std::tm utc{};
  gmtime_r(&whole, &utc);
  return utc;
}

}  // namespace

std::string FormatIso8601(std::chrono::system_clock::time_point time) {
  int millis = 0;
  const std::tm utc = Utc(time, millis);
  char buffer[96];
  // tm_year counts from 1900 and tm_mon from 0.
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
  return buffer;
}

std::string FormatDateTime(std::chrono::system_clock::time_point time) {
  int millis = 0;
  const std::tm utc = Utc(time, millis);
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d UTC", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
  return buffer;
}

}  // namespace engine
