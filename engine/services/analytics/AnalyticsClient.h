#pragma once
// Analytics events appended to a JSON-lines file, one event per line:
//   {"time":"2024-05-01T12:00:00.000Z","name":"level_start","params":{"level":"Level_0"}}
// LogEvent only queues the event; a background writer appends the queue to the file at least
// once a second and once more when the client is destroyed. A write failure is logged once
// (until a write succeeds again) and the events of that batch are dropped; nothing reaches the
// caller. Each event is a whole line or nothing: a batch that cannot be written whole (a full
// disk) is cut off again, and a torn last line left by a stopped game is cut when the client
// opens the file.
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

struct AnalyticsParameter {
  std::string name;
  std::string value;
};

class AnalyticsClient {
 public:
  // The predefined parameter name for a game level.
  static constexpr const char* kParameterLevel = "level";

  // An empty path keeps nothing (events are dropped without a word).
  explicit AnalyticsClient(std::filesystem::path file,
                           std::chrono::milliseconds flushInterval = std::chrono::milliseconds(250));
  ~AnalyticsClient();
  AnalyticsClient(const AnalyticsClient&) = delete;
  AnalyticsClient& operator=(const AnalyticsClient&) = delete;

  void LogEvent(std::string name, std::vector<AnalyticsParameter> parameters);
  void LogEvent(std::string name, std::string parameterName, std::string parameterValue);

  // Blocks until everything queued so far has been written or dropped (tools, tests, exit).
  void Flush();

  const std::filesystem::path& File() const { return file_; }

 private:
  void Run();
  void WriteBatch(const std::vector<std::string>& lines);

  std::filesystem::path file_;
  std::chrono::milliseconds flushInterval_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable written_;
  std::vector<std::string> queue_;
  std::uint64_t queuedCount_ = 0;
  std::uint64_t writtenCount_ = 0;
  bool flushRequested_ = false;
  bool stopping_ = false;
  bool failing_ = false;  // writer thread only
  std::thread writer_;
};

}  // namespace engine
