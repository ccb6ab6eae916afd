/*
 * Feeds tables of argument texts to the two number parsers and checks which are accepted, with
 * what value, and what the error says. Both take plain digits only, with no sign, space, exponent
 * or hex prefix, and hold the value to limits given by the caller.
 */
#include "engine/platform/ArgumentNumbers.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(ArgumentNumbersTest, SecondsAreReadOnlyFromPlainDecimals) {
  const struct {
    const char* text;
    bool allowZero;
    bool ok;
    double value;
  } cases[] = {
      {"90", false, true, 90.0},      {"2.5", false, true, 2.5},
      {".5", false, true, 0.5},       {"1000000", false, true, 1e6},
      {"0", true, true, 0.0},         {"0.0", true, true, 0.0},
      {"0", false, false, 0},         {"0.000", false, false, 0},
      {"inf", false, false, 0},       {"nan", false, false, 0},
      {"0x10", false, false, 0},      {"1e3", false, false, 0},
      {"-3", false, false, 0},        {"+3", false, false, 0},
      {"", false, false, 0},          {"3.", false, false, 0},
      {"1.2.3", false, false, 0},     {" 3", false, false, 0},
      {"1000000.5", false, false, 0}, {"99999999999999999999999", false, false, 0},
  };
  // The limit itself is allowed: 1000000 passes and 1000000.5 does not. A refusal must quote the
  // text in single quotes, even when it is empty.
  for (const auto& c : cases) {
    const Result<double> read = ParseSecondsArgument(c.text, 1e6, c.allowZero);
    EXPECT_EQ(read.Ok(), c.ok) << "'" << c.text << "'";
    if (c.ok && read) {
      EXPECT_DOUBLE_EQ(*read, c.value) << c.text;
    } else if (!c.ok) {
      EXPECT_NE(read.Error().find(std::string("'") + c.text + "'"), std::string::npos) << read.Error();
    }
  }
  EXPECT_NE(ParseSecondsArgument("5000000", 1e6, false).Error().find("too long"), std::string::npos);
}

TEST(ArgumentNumbersTest, WholeNumbersAreReadOnlyFromDigitsInRange) {
  const struct {
    const char* text;
    bool ok;
    std::uint64_t value;
  } cases[] = {
      {"0", true, 0},
      {"42", true, 42},
      {"4294967295", true, 4294967295u},
      {"007", true, 7},
      {"4294967296", false, 0},
      {"-1", false, 0},
      {"0x10", false, 0},
      {"1e3", false, 0},
      {"", false, 0},
      {"3.0", false, 0},
      {"18446744073709551616", false, 0},
      {"+1", false, 0},
  };
  // 18446744073709551616 is 2 to the 64th: unchecked, it would wrap to 0 and pass as in range.
  for (const auto& c : cases) {
    const Result<std::uint64_t> read = ParseWholeArgument(c.text, 0, 4294967295u);
    EXPECT_EQ(read.Ok(), c.ok) << "'" << c.text << "'";
    if (c.ok && read) {
      EXPECT_EQ(*read, c.value) << c.text;
    }
  }
  // The lower limit counts too: 0 is well formed but below 1.
  EXPECT_FALSE(ParseWholeArgument("0", 1, 1000));
}

}  // namespace
}  // namespace engine
