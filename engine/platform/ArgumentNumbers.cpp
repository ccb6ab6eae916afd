/*
 * Checks the form of a typed number by hand before std::from_chars converts it, since that call
 * alone would take "-5" or "inf" and read "90x" as 90. Bad text comes back as a failed Result, not
 * as an exception.
 */
#include "engine/platform/ArgumentNumbers.h"

#include <charconv>
#include <iomanip>
#include <sstream>
#include <string>

namespace engine {
namespace {

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

Result<double> ParseSecondsArgument(std::string_view text, double max, bool allowZero) {
  const std::size_t point = text.find('.');
  // Without a point, `point` is npos and this takes the whole text.
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  // Digits must follow a point but need not precede it: ".5" passes, "5." and "." fail. "1.2.3"
  // fails too, as its second point lands in the fraction.
  const bool wellFormed =
      point == std::string_view::npos ? AllDigits(whole) : (whole.empty() || AllDigits(whole)) && AllDigits(fraction);
  const std::string kind = allowZero ? "a number of seconds" : "a positive number of seconds";
  if (!wellFormed) return Fail(Quoted(text) + " is not " + kind + " (for example 90 or 2.5)");
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  // A number too large for a double leaves `value` at 0, so the error code has to be tested beside
  // the limit.
  if (error == std::errc::result_out_of_range || (error == std::errc() && value > max)) {
    std::ostringstream most;
    // Fixed notation prints a limit of 1000000 in full, where the stream's default would give
    // 1e+06.
    most << std::fixed << std::setprecision(0) << max;
    return Fail(Quoted(text) + " seconds is too long (at most " + most.str() + ")");
  }
  if (error != std::errc() || end != text.data() + text.size()) return Fail(Quoted(text) + " is not " + kind);
  if (value == 0.0 && !allowZero) return Fail(Quoted(text) + " is not " + kind);
  return value;
}

Result<std::uint64_t> ParseWholeArgument(std::string_view text, std::uint64_t min, std::uint64_t max) {
  const std::string range = "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
  if (!AllDigits(text)) return Fail(Quoted(text) + " is not " + range);
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Digits beyond 64 bits, such as 99999999999999999999, fail in from_chars and get the same
  // message as a value outside the range.
  if (error != std::errc() || end != text.data() + text.size() || value < min || value > max) {
    return Fail(Quoted(text) + " is not " + range);
  }
  return value;
}

}  // namespace engine
