#pragma once
// The "N0" number format: a whole number with the group separator of the device's number
// format and no decimals ("12,345" in English, "12.345" in German, "-1,500", "0").
#include <string>

#include "engine/core/Result.h"

namespace Velmora {

// How a locale groups the digits of whole numbers: the separator text (UTF-8) and the group
// sizes from the right, as the C library gives them: one char per size, the last one repeated,
// a size of 0 or less or CHAR_MAX ending the grouping. An empty separator or no sizes groups
// nothing.
struct DigitGrouping {
  std::string separator;
  std::string sizes;
  bool operator==(const DigitGrouping&) const = default;
};

// Comma and threes: what the C and POSIX locales format as (they define no grouping of their
// own), like the invariant number format.
inline const DigitGrouping kInvariantDigitGrouping{",", "\3"};

// The grouping of the numeric part of a named locale; an empty name means the user's
// environment (LC_ALL, else LC_NUMERIC, else LANG). Fails with a line naming the locale when
// the system cannot load it.
engine::Result<DigitGrouping> LocaleDigitGrouping(const std::string& name);

// The device's grouping, read from the environment on first use; the invariant one, logged
// once, when its locale cannot be loaded.
const DigitGrouping& DeviceDigitGrouping();
// Replaces what DeviceDigitGrouping answers from now on (a fixed format whatever the
// machine's locale, as tests want). Main thread only.
void SetDeviceDigitGrouping(const DigitGrouping& grouping);

std::string FormatN0(long long value, const DigitGrouping& grouping);
// With the device's grouping.
std::string FormatN0(long long value);

}  // namespace Velmora
