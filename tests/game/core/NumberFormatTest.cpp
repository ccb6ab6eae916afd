/*
 * Checks how whole numbers are grouped into digits, first with groupings written out by hand and
 * then with groupings read from real locales. The locale tests build their own locale data in a
 * scratch directory and point LOCPATH at it. They change the environment of the whole process, so
 * the fixture saves the variables before a test and puts them back afterwards.
 */
#include "game/core/NumberFormat.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

// GCC says it builds with the address sanitizer by a macro, clang by a feature test.
#if defined(__SANITIZE_ADDRESS__)
#define TAXISHIFT_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The feature test has an #if of its own because a compiler without __has_feature could not parse
// the call, even behind a defined() on the same line.
#define TAXISHIFT_LEAK_CHECKED 1
#endif
#endif
#if defined(TAXISHIFT_LEAK_CHECKED)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

using Velmora::DigitGrouping;
using Velmora::FormatN0;

// Sizes are byte values counted from the right, the last one repeating. With "\3\2", 12345678
// splits off 678, then 45, then 23, and leaves 1: "1,23,45,678".
TEST(NumberFormatTest, GroupsWithTheGivenSeparatorAndSizes) {
  const DigitGrouping english{",", "\3\3"};
  const DigitGrouping german{".", "\3\3"};
  const DigitGrouping french{"\u202f", "\3"};
  const DigitGrouping indian{",", "\3\2"};
  const DigitGrouping none{"", ""};
  // CHAR_MAX ends the grouping: after the first three digits the rest stays in one piece.
  const DigitGrouping once{",", std::string("\3") + static_cast<char>(CHAR_MAX)};
  struct Case {
    long long value;
    const DigitGrouping& grouping;
    const char* text;
  };
  // LLONG_MIN is here because its magnitude, 2^63, does not fit a long long, so simply negating
  // the value would overflow.
  const Case cases[] = {
      {0, english, "0"},
      {999, english, "999"},
      {1000, english, "1,000"},
      {12345, english, "12,345"},
      {-1500, english, "-1,500"},
      {INT_MAX, english, "2,147,483,647"},
      {INT_MIN, english, "-2,147,483,648"},
      {LLONG_MIN, english, "-9,223,372,036,854,775,808"},
      {12345, german, "12.345"},
      {-1234567, german, "-1.234.567"},
      {1234567, french, "1\u202f234\u202f567"},
      {12345678, indian, "1,23,45,678"},
      {12345678, none, "12345678"},
      {12345678, once, "12345,678"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatN0(c.value, c.grouping), c.text) << c.value;
}

TEST(NumberFormatTest, TheDeviceGroupingCanBeFixed) {
  Velmora::SetDeviceDigitGrouping({".", "\3"});
  EXPECT_EQ(FormatN0(12345), "12.345");
  // The grouping set here outlives the test, so it ends on the invariant one and later tests do
  // not inherit the German point.
  Velmora::SetDeviceDigitGrouping(Velmora::kInvariantDigitGrouping);
  EXPECT_EQ(FormatN0(12345), "12,345");
}

// Reads the numeric part of real locales. Their data is generated for the test from the
// system's locale sources, so the test does not depend on which locales the machine has
// installed.
class LocaleGroupingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("taxishift-locales-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Must run before LOCPATH is overwritten below, as that variable is saved too. The values are
    // copied because getenv's pointer may not survive a later setenv, and nullopt keeps "unset"
    // apart from "set but empty".
    for (const char* variable : {"LOCPATH", "LC_ALL", "LC_NUMERIC", "LANG"}) {
      const char* value = std::getenv(variable);
      saved.emplace_back(variable, value ? std::optional<std::string>(value) : std::nullopt);
    }
    ::setenv("LOCPATH", dir.c_str(), 1);
  }
  // gtest runs this even after a failed ASSERT in the test body, so the environment is restored in
  // that case as well.
  void TearDown() override {
    for (const auto& [variable, value] : saved) {
      if (value) {
        ::setenv(variable.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(variable.c_str());
      }
    }
    std::filesystem::remove_all(dir);
  }
  // Builds "<source>.UTF-8" with only its numbers taken from the source locale.
  void Generate(const std::string& source) {
    const std::filesystem::path definition = dir / (source + ".def");
    // The stream is a temporary: it is closed at the end of this statement, so the definition is
    // complete on disk before localedef reads it.
    std::ofstream(definition) << "LC_NUMERIC\ncopy \"" << source << "\"\nEND LC_NUMERIC\n";
    const std::string target = (dir / (source + ".UTF-8")).string();
    // -c: write the locale although the other categories are left undefined.
    const std::string command =
        "localedef -c -i '" + definition.string() + "' -f UTF-8 '" + target + "' >/dev/null 2>&1";
    // The exit status is not relied on, since localedef can report failure for mere warnings,
    // which -c lets it pass over. The file it should have written is checked instead.
    [[maybe_unused]] const int status = std::system(command.c_str());
    ASSERT_TRUE(std::filesystem::exists(target + "/LC_NUMERIC"))
        << "localedef could not build " << source << " (the Debian package 'locales' provides its source)";
  }
  // glibc's newlocale loses the search path it builds from LOCPATH (a few bytes a call, and
  // only while LOCPATH is set, as here); the leak checker is told to look away.
  static engine::Result<DigitGrouping> Read(const std::string& name) {
#if defined(TAXISHIFT_LEAK_CHECKED)
    // Lives until the return expression below has been evaluated, so it covers the whole locale
    // lookup and nothing after it.
    __lsan::ScopedDisabler libcLeak;
#endif
    return Velmora::LocaleDigitGrouping(name);
  }
  std::filesystem::path dir;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST_F(LocaleGroupingTest, EnglishAndGermanLocalesGroupTheirOwnWay) {
  Generate("en_US");
  Generate("de_DE");
  const auto english = Read("en_US.UTF-8");
  const auto german = Read("de_DE.UTF-8");
  ASSERT_TRUE(english) << english.Error();
  ASSERT_TRUE(german) << german.Error();
  EXPECT_EQ(FormatN0(12345, *english), "12,345");
  EXPECT_EQ(FormatN0(12345, *german), "12.345");
  EXPECT_EQ(FormatN0(-1234567, *german), "-1.234.567");
}

TEST_F(LocaleGroupingTest, TheEnvironmentChoosesTheLocaleInPosixOrder) {
  Generate("en_US");
  Generate("de_DE");
  struct Case {
    const char* all;
    const char* numeric;
    const char* lang;
    const char* text;
  };
  // LC_ALL wins over LC_NUMERIC, which wins over LANG; the third row sets all three and must
  // follow LC_ALL. The C locale defines no separator of its own, yet its numbers are expected with
  // commas.
  const Case cases[] = {
      {nullptr, nullptr, "de_DE.UTF-8", "12.345"},
      {nullptr, "de_DE.UTF-8", "en_US.UTF-8", "12.345"},
      {"en_US.UTF-8", "de_DE.UTF-8", "de_DE.UTF-8", "12,345"},
      {nullptr, nullptr, nullptr, "12,345"},  // nothing set: the C locale
      {"C.UTF-8", nullptr, "de_DE.UTF-8", "12,345"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.all ? c.all : "-") << " " << (c.numeric ? c.numeric : "-") << " "
                                      << (c.lang ? c.lang : "-"));
    const std::pair<const char*, const char*> variables[] = {
        {"LC_ALL", c.all}, {"LC_NUMERIC", c.numeric}, {"LANG", c.lang}};
    // A null has to remove the variable, not skip it: otherwise the fourth row would still see the
    // values the third one set.
    for (const auto& [variable, value] : variables) {
      if (value) {
        ::setenv(variable, value, 1);
      } else {
        ::unsetenv(variable);
      }
    }
    const auto grouping = Read("");
    ASSERT_TRUE(grouping) << grouping.Error();
    EXPECT_EQ(FormatN0(12345, *grouping), c.text);
  }
}

// Nothing is generated for this name, so the read must fail with an error that quotes the name
// asked for.
TEST_F(LocaleGroupingTest, ALocaleTheSystemLacksIsNamed) {
  const auto missing = Read("xx_YY.UTF-8");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.Error(), "number format: the locale 'xx_YY.UTF-8' is not available on this system");
}

}  // namespace
