#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/device/Application.h"

namespace engine {
namespace {

TEST(OpenUrlTest, OnlyPlainHttpsLinksAreOpened) {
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
  Application::SetNeverSleepHandler([&](bool value) { applied.push_back(value); });
  Application::SetNeverSleep(false);
  Application::SetNeverSleepHandler(nullptr);
  EXPECT_EQ(applied, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace engine
