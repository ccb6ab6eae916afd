#include "engine/services/analytics/AnalyticsClient.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>

#include "engine/core/Log.h"

namespace engine {
namespace {

class AnalyticsClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("taxishift-an-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    log::SetQuiet(true);
    log::SetCapture(true);
  }
  void TearDown() override {
    log::SetCapture(false);
    log::SetQuiet(false);
    std::filesystem::remove_all(dir_);
  }

  std::vector<std::string> Lines(const std::filesystem::path& file) const {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  std::filesystem::path dir_;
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
  const std::regex form(R"(^\{"time":"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z","name":"level_start","params":\{"level":"Level_0"\}\}$)");
  EXPECT_TRUE(std::regex_match(lines[0], form)) << lines[0];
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
