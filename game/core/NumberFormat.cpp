/*
 * Turns whole numbers into grouped text and works out which separator and group sizes to use.
 * LocaleDigitGrouping loads a locale through the C library, DeviceDigitGrouping keeps its answer
 * for the rest of the run, and the one-argument FormatN0 formats with that. A grouping set through
 * SetDeviceDigitGrouping takes precedence over the kept one from then on.
 */
#include "game/core/NumberFormat.h"

#include <langinfo.h>
#include <locale.h>

#include <climits>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace Velmora {
namespace {

// The locale that governs numbers, by the POSIX order of the environment variables.
std::string EnvironmentNumericLocale() {
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* value = std::getenv(variable);
    // A variable set to an empty string counts as unset, so the next one decides.
    if (value != nullptr && *value != '\0') return value;
  }
  return "C";
}

bool IsCLocale(std::string_view name) { return name == "C" || name == "POSIX" || name.starts_with("C."); }

// Kept inside a function so it is constructed on first use, even by a call made during static
// initialization.
std::optional<DigitGrouping>& DeviceOverride() {
  static std::optional<DigitGrouping> grouping;
  return grouping;
}

}  // namespace

engine::Result<DigitGrouping> LocaleDigitGrouping(const std::string& name) {
  const std::string locale = name.empty() ? EnvironmentNumericLocale() : name;
  if (IsCLocale(locale)) return kInvariantDigitGrouping;
  locale_t handle = newlocale(LC_NUMERIC_MASK, locale.c_str(), static_cast<locale_t>(nullptr));
  if (handle == static_cast<locale_t>(nullptr)) {
    return engine::Fail("number format: the locale '" + locale + "' is not available on this system");
  }
  // Both strings are copied into the result before freelocale, since the pointers from
  // nl_langinfo_l must not be used once the handle is freed.
  DigitGrouping grouping{nl_langinfo_l(THOUSANDS_SEP, handle), nl_langinfo_l(GROUPING, handle)};
  freelocale(handle);
  return grouping;
}

const DigitGrouping& DeviceDigitGrouping() {
  // Checked ahead of the static below, so an override set first keeps this function from reading
  // the environment.
  if (const auto& chosen = DeviceOverride()) return *chosen;
  static const DigitGrouping device = [] {
    engine::Result<DigitGrouping> read = LocaleDigitGrouping("");
    if (!read) engine::log::Warn(read.Error(), "; numbers are grouped as 12,345");
    return read.ValueOr(kInvariantDigitGrouping);
  }();
  return device;
}

void SetDeviceDigitGrouping(const DigitGrouping& grouping) { DeviceOverride() = grouping; }

std::string FormatN0(long long value, const DigitGrouping& grouping) {
  const bool negative = value < 0;
  // The magnitude as unsigned, so the most negative value has one too.
  const unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value) : value;
  const std::string digits = std::to_string(magnitude);
  std::string text;
  if (grouping.separator.empty() || grouping.sizes.empty()) {
    text = digits;
  } else {
    // Groups from the right; the last size repeats until a size ends the grouping.
    std::vector<std::string_view> groups;
    std::size_t end = digits.size();
    for (std::size_t index = 0; end > 0; ++index) {
      // With sizes 3 and 2, 1234567 splits into 567, 34 and 12, giving 12,34,567 with a comma: the
      // index stops at the last size, which then repeats.
      const int size = grouping.sizes[std::min(index, grouping.sizes.size() - 1)];
      if (size <= 0 || size == CHAR_MAX || static_cast<std::size_t>(size) >= end) {
        groups.push_back(std::string_view(digits).substr(0, end));
        break;
      }
      groups.push_back(std::string_view(digits).substr(end - size, size));
      end -= size;
    }
    for (auto group = groups.rbegin(); group != groups.rend(); ++group) {
      if (group != groups.rbegin()) text += grouping.separator;
      text += *group;
    }
  }
  return negative ? "-" + text : text;
}

std::string FormatN0(long long value) { return FormatN0(value, DeviceDigitGrouping()); }

}  // namespace Velmora
