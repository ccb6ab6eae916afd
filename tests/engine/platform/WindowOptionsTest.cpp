/*
 * Checks how window settings are read from text: the size parser by itself, then the command line,
 * then the check for settings that contradict each other. The command line tests share a fixture
 * that parses a list of arguments into one options struct and hands back the error text. That
 * struct is not reset between parses within a test, so values from an earlier parse stay unless
 * the test clears them. Refusals are mostly judged by their message, which has to quote the text
 * or name the option at fault.
 */
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>

#include "engine/platform/WindowOptions.h"

namespace engine {
namespace {

TEST(WindowOptionsTest, ParseWindowSizeTable) {
  struct Case {
    const char* text;
    bool ok;
    glm::ivec2 size;
  };
  // The sizes bracket the limits: 64x64 passes and 32x32 does not, a width of 20000 passes and
  // 70000 does not.
  const Case cases[] = {
      {"1280x720", true, {1280, 720}},
      {"1920X1080", true, {1920, 1080}},
      {"64x64", true, {64, 64}},
      {"1280", false, {}},
      {"x720", false, {}},
      {"1280x", false, {}},
      {"12a0x720", false, {}},
      {"-1280x720", false, {}},
      {"1280x720x2", false, {}},
      {"32x32", false, {}},
      {"70000x720", false, {}},
      {"", false, {}},
      {"20000x720", true, {20000, 720}},  // what the driver can draw is checked with the window open
  };
  for (const Case& c : cases) {
    const Result<glm::ivec2> size = ParseWindowSize(c.text);
    EXPECT_EQ(size.Ok(), c.ok) << c.text;
    // Testing `size` too keeps a wrongly refused text from being dereferenced; the failed
    // expectation above does not stop the loop.
    if (c.ok && size) {
      EXPECT_EQ(*size, c.size) << c.text;
    } else {
      EXPECT_NE(size.Error().find(std::string("'") + c.text + "'"), std::string::npos)
          << "error names the text: " << size.Error();
      // The message quotes what was typed and nothing else numeric: no internal limits.
      if (size.Error().find(" too ") != std::string::npos) {
        // The inner find gives the opening quote, the next one the closing quote, and `rest`
        // starts after it. The typed digits are thus skipped, and a digit found later is one the
        // message added.
        const std::string rest = size.Error().substr(size.Error().find('\'', 1 + size.Error().find('\'')) + 1);
        EXPECT_EQ(rest.find_first_of("0123456789"), std::string::npos) << size.Error();
      }
    }
  }
}

class WindowCommandLineTest : public ::testing::Test {
 protected:
  // Parses the arguments; returns the parse error's message, empty when they were accepted.
  std::string Parse(std::vector<std::string> args) {
    CLI::App cli;
    AddWindowOptions(cli, options);
    // The first entry stands for the program's name, which the parser does not read as an
    // argument. The other pointers borrow from `args`, which lives until the return.
    std::vector<const char*> argv{"taxishift"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    try {
      cli.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::ParseError& e) {
      return e.what();
    }
    return {};
  }
  WindowOptions options;
};

TEST_F(WindowCommandLineTest, DefaultsAndEveryOption) {
  ASSERT_EQ(Parse({}), "");
  EXPECT_EQ(options.size, glm::ivec2(1280, 720));
  EXPECT_TRUE(options.vsync);
  EXPECT_FALSE(options.fullscreen);
  EXPECT_FALSE(options.frameStats);
  EXPECT_FALSE(options.maxFps);
  ASSERT_EQ(Parse({"--window", "800x600", "--fullscreen", "--no-vsync", "--screenshot", "/tmp/a.png", "--after", "2.5",
                   "--frame-stats", "--max-fps", "30"}),
            "");
  EXPECT_EQ(options.maxFps, 30);
  EXPECT_EQ(options.size, glm::ivec2(800, 600));
  EXPECT_TRUE(options.fullscreen);
  EXPECT_FALSE(options.vsync);
  EXPECT_EQ(options.screenshotPath, "/tmp/a.png");
  EXPECT_DOUBLE_EQ(options.screenshotAfter, 2.5);
  EXPECT_TRUE(options.frameStats);
}

TEST_F(WindowCommandLineTest, RenderScaleIsANumberOrAuto) {
  ASSERT_EQ(Parse({}), "");
  EXPECT_FALSE(options.renderScaleGiven) << "not given: the stored setting applies";
  ASSERT_EQ(Parse({"--render-scale", "0.75"}), "");
  EXPECT_TRUE(options.renderScaleGiven);
  ASSERT_TRUE(options.renderScale.has_value());
  EXPECT_FLOAT_EQ(*options.renderScale, 0.75f);
  // Without this reset the 0.75 parsed above would still be there, and the checks on "auto" could
  // not tell what this parse did.
  WindowOptions fresh;
  options = fresh;
  ASSERT_EQ(Parse({"--render-scale", "auto"}), "");
  // "auto" leaves the number empty, so it is this flag that tells it from an option not given.
  EXPECT_TRUE(options.renderScaleGiven);
  EXPECT_FALSE(options.renderScale.has_value());
  for (const char* bad : {"0.2", "1.5", "fast", "0.7x", ""}) {
    EXPECT_NE(Parse({"--render-scale", bad}).find("render scale"), std::string::npos) << bad;
  }
}

TEST_F(WindowCommandLineTest, BadValuesAreRefusedWithTheReason) {
  EXPECT_NE(Parse({"--window", "big"}).find("WIDTHxHEIGHT"), std::string::npos);
  EXPECT_NE(Parse({"--after", "-1", "--screenshot", "a.png"}), "");
  EXPECT_NE(Parse({"--after", "soon", "--screenshot", "a.png"}), "");
  // Forms the C library's number parsing would take, as 3, infinity and 100; here they have to be
  // refused.
  for (const char* after : {"0x3", "inf", "1e2"}) {
    EXPECT_NE(Parse({"--after", after, "--screenshot", "a.png"}).find(std::string("'") + after + "'"),
              std::string::npos)
        << after;
  }
  for (const char* fps : {"0", "1001", "-5", "60.5", "fast"}) {
    EXPECT_NE(Parse({"--max-fps", fps}).find(std::string("'") + fps + "'"), std::string::npos) << fps;
  }
}

TEST(WindowOptionsTest, CombinationsThatCannotWork) {
  WindowOptions options;
  EXPECT_TRUE(CheckWindowOptions(options, false));
  EXPECT_TRUE(CheckWindowOptions(options, true));
  options.screenshotAfter = 2.0;
  EXPECT_NE(CheckWindowOptions(options, false).Error().find("--screenshot"), std::string::npos);
  options.screenshotPath = "shot.png";
  EXPECT_TRUE(CheckWindowOptions(options, false));
  EXPECT_NE(CheckWindowOptions(options, true).Error().find("--headless"), std::string::npos);
  // A run that ends before the screenshot is due would end without it.
  options.runFor = 1.0;
  EXPECT_NE(CheckWindowOptions(options, false).Error().find("--run-for"), std::string::npos);
  // The limit is inclusive: a run of 2 seconds still reaches a screenshot due at 2.
  options.runFor = 2.0;
  EXPECT_TRUE(CheckWindowOptions(options, false));
}

}  // namespace
}  // namespace engine
