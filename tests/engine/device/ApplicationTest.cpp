/*
 * Checks the application's contact with the system around it: which links may be opened, who hears
 * of the never-sleep setting, and where data is stored. These settings belong to the process and
 * not to an object, so what one test leaves set is seen by the next.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/device/Application.h"

namespace engine {
namespace {

TEST(OpenUrlTest, OnlyPlainHttpsLinksAreOpened) {
  // A link needs https at its very start, something after the slashes, and no space or line break
  // anywhere.
  const std::pair<const char*, bool> cases[] = {
      {"https://example.org/store/taxishift", true},
      {"http://example.org/", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--help", false},
      {"--https://example.org", false},
  };
  for (const auto& [url, openable] : cases) EXPECT_EQ(Application::IsOpenableUrl(url), openable) << url;
}

TEST(OpenUrlTest, HeadlessRunsOnlyLogTheLink) {
  Application::SetHeadless(true);
  log::SetCapture(true);
  log::SetQuiet(true);
  // Reports true for an acceptable link although a headless run merely logs it, so the log text is
  // what tells the two cases apart.
  EXPECT_TRUE(Application::OpenUrl("https://example.org/dev"));
  EXPECT_FALSE(Application::OpenUrl("ftp://example.org/"));
  const std::string lines = log::TakeCaptured();
  log::SetCapture(false);
  log::SetQuiet(false);
  EXPECT_NE(lines.find("would open https://example.org/dev"), std::string::npos);
  EXPECT_NE(lines.find("not opening 'ftp://example.org/'"), std::string::npos);
}

TEST(NeverSleepTest, HandlerReceivesTheCurrentSettingAndChanges) {
  std::vector<bool> applied;
  Application::SetNeverSleep(true);
  // Called at once with the current value, true, and again on the change to false.
  Application::SetNeverSleepHandler([&](bool value) { applied.push_back(value); });
  Application::SetNeverSleep(false);
  // The handler refers to the local vector, so it is removed before that goes out of scope.
  Application::SetNeverSleepHandler(nullptr);
  EXPECT_EQ(applied, (std::vector<bool>{true, false}));
}

// The data directory follows the XDG rule with the name the application gives.
TEST(ApplicationInfoTest, DefaultDataDirUsesTheGivenNameUnderTheUsersDataDirectory) {
  const char* xdgBefore = std::getenv("XDG_DATA_HOME");
  const char* homeBefore = std::getenv("HOME");
  // Copied because setenv and unsetenv may invalidate what getenv returned. Afterwards the old
  // pointers serve only to tell whether a variable was set.
  const std::string xdgSaved = xdgBefore ? xdgBefore : "";
  const std::string homeSaved = homeBefore ? homeBefore : "";
  Application::SetInfo({.identifier = "org.example.demo", .title = "Demo", .dataDirName = "demo"});
  EXPECT_EQ(Application::Identifier(), "org.example.demo");
  EXPECT_EQ(Application::Info().title, "Demo");

  struct Case {
    const char* xdg;  // nullptr: unset
    const char* home;
    std::filesystem::path expected;
  };
  // An absolute XDG directory wins, then .local/share under the home directory. With neither, the
  // name gets "-data" added and goes under the current directory.
  const Case cases[] = {
      {"/data", "/home/u", "/data/demo"},
      {"relative", "/home/u", "/home/u/.local/share/demo"},  // not absolute: ignored
      {nullptr, "/home/u", "/home/u/.local/share/demo"},
      {nullptr, nullptr, std::filesystem::current_path() / "demo-data"},
  };
  for (const Case& c : cases) {
    c.xdg ? setenv("XDG_DATA_HOME", c.xdg, 1) : unsetenv("XDG_DATA_HOME");
    c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
    EXPECT_EQ(Application::DefaultDataDir(), c.expected) << (c.xdg ? c.xdg : "(no XDG_DATA_HOME)");
  }
  xdgBefore ? setenv("XDG_DATA_HOME", xdgSaved.c_str(), 1) : unsetenv("XDG_DATA_HOME");
  homeBefore ? setenv("HOME", homeSaved.c_str(), 1) : unsetenv("HOME");
  Application::SetInfo({});
}

}  // namespace
}  // namespace engine
