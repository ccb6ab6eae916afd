#pragma once
// Strict readers of numbers typed on a command line: plain decimal digits (and one decimal
// point where a fraction makes sense), nothing else. A sign, hexadecimal, an exponent, "inf" or
// "nan" is refused rather than read as something the user did not mean. The failure is one
// line that quotes the text.
#include <cstdint>
#include <string_view>

#include "engine/core/Result.h"

namespace engine {

// A number of seconds from 0 to `max` ("90", "2.5", ".5"); zero only when `allowZero`.
Result<double> ParseSecondsArgument(std::string_view text, double max, bool allowZero);

// A whole number from `min` to `max` ("0", "42").
Result<std::uint64_t> ParseWholeArgument(std::string_view text, std::uint64_t min, std::uint64_t max);

}  // namespace engine
