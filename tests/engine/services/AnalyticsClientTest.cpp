#include "engine/services/analytics/AnalyticsClient.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <cctype>

#include "engine/core/Log.h"
#include "tests/support/ScratchDirTest.h"

namespace engine {
namespace {

class AnalyticsClientTest : public ScratchDirTest {
 protected:
  std::vector<std::string> Lines(const std::filesystem::path& file) const {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

TEST_F(AnalyticsClientTest, WritesOneJsonObjectPerLineInTheFixedForm) {
  const auto file = dir_ / "analytics.jsonl";
  {
    AnalyticsClient client(file);
    client.LogEvent("level_start", AnalyticsClient::kParameterLevel, "Level_0");
    client.LogEvent("HandleInterstitial", "Closed", "Launch_Closed");
    client.LogEvent("odd \"name\"\n", "k", "tab\there");
  }  // destroying the client writes what is queued
  const auto lines = Lines(file);
  ASSERT_EQ(lines.size(), 3u);
  // {"time":"YYYY-MM-DDTHH:MM:SS.mmmZ","name":"level_start","params":{"level":"Level_0"}}
  const std::string head = R"({"time":")";
  const std::string tail = R"(","name":"level_start","params":{"level":"Level_0"}})";
  ASSERT_EQ(lines[0].size(), head.size() + 24 + tail.size()) << lines[0];
  EXPECT_EQ(lines[0].substr(0, head.size()), head);
  EXPECT_EQ(lines[0].substr(head.size() + 24), tail);
  const std::string time = lines[0].substr(head.size(), 24);
  for (std::size_t i = 0; i < time.size(); ++i) {
    const char expected = std::string("dddd-dd-ddTdd:dd:dd.dddZ")[i];
    EXPECT_TRUE(expected == 'd' ? std::isdigit(static_cast<unsigned char>(time[i])) != 0 : time[i] == expected) << time;
  }
  for (const std::string& line : lines) {
    const auto event = nlohmann::json::parse(line);
    EXPECT_EQ(event.size(), 3u);
    EXPECT_TRUE(event["params"].is_object());
  }
  EXPECT_EQ(nlohmann::json::parse(lines[1])["params"]["Closed"], "Launch_Closed");
  EXPECT_EQ(nlohmann::json::parse(lines[2])["name"], "odd \"name\"\n");
}

TEST_F(AnalyticsClientTest, FlushWritesWithoutStoppingAndLaterEventsAppend) {
  const auto file = dir_ / "analytics.jsonl";
  AnalyticsClient client(file);
  client.LogEvent("level_pause", "level", "Level_3");
  client.Flush();
  EXPECT_EQ(Lines(file).size(), 1u);
  client.LogEvent("level_pause", "level", "Level_3");
  client.Flush();
  EXPECT_EQ(Lines(file).size(), 2u);
  EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(AnalyticsClientTest, AWriteFailureIsLoggedOnceAndTheEventsAreDropped) {
  const auto file = dir_ / "missing" / "analytics.jsonl";  // its folder does not exist
  AnalyticsClient client(file);
  for (int i = 0; i < 3; ++i) {
    client.LogEvent("level_start", "level", "Level_0");
    client.Flush();
  }
  const std::string lines = log::TakeCaptured();
  const auto first = lines.find("analytics: cannot write");
  ASSERT_NE(first, std::string::npos) << lines;
  EXPECT_EQ(lines.find("analytics: cannot write", first + 1), std::string::npos) << lines;

  // Once writing works again the client goes on.
  std::filesystem::create_directories(file.parent_path());
  client.LogEvent("level_complete", "level", "Level_0");
  client.Flush();
  const auto written = Lines(file);
  ASSERT_EQ(written.size(), 1u);
  EXPECT_NE(written[0].find("level_complete"), std::string::npos);
}

}  // namespace
}  // namespace engine
