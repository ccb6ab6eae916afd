#include "engine/services/analytics/AnalyticsClient.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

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

// A file that cannot grow past a few bytes more (as on a full disk, here by the file size
// limit) takes no part of a batch: the event is dropped whole, and the next one that fits
// starts a line of its own.
TEST_F(AnalyticsClientTest, AnEventIsAWholeLineOrNothing) {
  const auto file = dir_ / "analytics.jsonl";
  AnalyticsClient client(file);
  client.LogEvent("level_start", "level", "Level_0");
  client.Flush();
  const auto size = std::filesystem::file_size(file);
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
  rlimit tight = saved;
  tight.rlim_cur = size + 20;  // less than one more line
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
  client.LogEvent("level_complete", "level", "Level_0");
  client.Flush();
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  EXPECT_EQ(std::filesystem::file_size(file), size) << "the part that fitted is cut off again";
  client.LogEvent("level_fail", "level", "Level_0");
  client.Flush();
  const auto lines = Lines(file);
  ASSERT_EQ(lines.size(), 2u);
  for (const std::string& line : lines) EXPECT_TRUE(nlohmann::json::accept(line)) << line;
  EXPECT_NE(lines[1].find("level_fail"), std::string::npos);
}

// A last line without its end (the game was stopped while writing it) is cut when the file is
// opened again, so the next event does not run on from it.
TEST_F(AnalyticsClientTest, ATornLastLineIsCutOnTheNextOpen) {
  const std::string whole = R"({"time":"2024-05-01T12:00:00.000Z","name":"level_start","params":{}})";
  const std::string torn(5000, 'x');  // longer than one read of the tail
  struct Case {
    const char* what;
    std::string before;
    std::size_t kept;  // lines before the new event
  };
  const Case cases[] = {
      {"a torn line after a whole one", whole + "\n" + R"({"time":)", 1},
      {"a long torn line", whole + "\n" + torn, 1},
      {"nothing but a torn line", R"({"time":)", 0},
      {"whole lines only", whole + "\n" + whole + "\n", 2},
      {"an empty file", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto file = dir_ / "analytics.jsonl";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.before;
    {
      AnalyticsClient client(file);
      client.LogEvent("level_complete", "level", "Level_0");
    }
    const auto lines = Lines(file);
    ASSERT_EQ(lines.size(), c.kept + 1);
    for (const std::string& line : lines) EXPECT_TRUE(nlohmann::json::accept(line)) << line.substr(0, 80);
    EXPECT_NE(lines.back().find("level_complete"), std::string::npos);
  }
}

}  // namespace
}  // namespace engine
