/*
 * Formats each diagnostic line once and sends it to stderr, an optional file and an optional
 * capture buffer. These outputs and their switches sit in one process-wide sink, and its mutex is
 * held whenever they are read or changed, so lines from several threads do not mix.
 */
#include "engine/core/Log.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>

namespace engine::log {
namespace {

struct Sink {
  std::mutex mutex;
  std::FILE* file = nullptr;
  bool quiet = false;
  bool capture = false;
  std::string captured;
};

// Built on first use, so logging also works from the constructors of other static objects.
Sink& GetSink() {
  static Sink sink;
  return sink;
}

const char* LevelName(Level level) {
  switch (level) {
    case Level::Info: return "info";
    case Level::Warn: return "warn";
    case Level::Error: return "error";
  }
  return "info";
}

std::string Timestamp() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d.%03d", utc.tm_hour, utc.tm_min, utc.tm_sec,
                static_cast<int>(millis));
  return buffer;
}

}  // namespace

Status OpenFile(const std::string& path) {
  Sink& sink = GetSink();
  std::lock_guard lock(sink.mutex);
  // The new file is opened before the old one is closed, so a failure leaves the current one in
  // use.
  std::FILE* file = std::fopen(path.c_str(), "a");
  if (file == nullptr) return Fail("cannot open log file " + path + ": " + std::strerror(errno));
  if (sink.file != nullptr) std::fclose(sink.file);
  sink.file = file;
  return Ok();
}

void CloseFile() {
  Sink& sink = GetSink();
  std::lock_guard lock(sink.mutex);
  if (sink.file != nullptr) std::fclose(sink.file);
  sink.file = nullptr;
}

void SetQuiet(bool quiet) {
  Sink& sink = GetSink();
  std::lock_guard lock(sink.mutex);
  sink.quiet = quiet;
}

void SetCapture(bool capture) {
  Sink& sink = GetSink();
  std::lock_guard lock(sink.mutex);
  sink.capture = capture;
  sink.captured.clear();
}

std::string TakeCaptured() {
  Sink& sink = GetSink();
  std::lock_guard lock(sink.mutex);
  std::string out;
  out.swap(sink.captured);
  return out;
}

void Write(Level level, std::string_view message) {
  Sink& sink = GetSink();
  std::string line;
  line.reserve(message.size() + 32);
  line.append(1, '[')
      .append(Timestamp())
      .append("] ")
      .append(LevelName(level))
      .append(": ")
      .append(message)
      .append(1, '\n');
  // The line is complete before the lock is taken, so other threads wait only for the output.
  std::lock_guard lock(sink.mutex);
  if (!sink.quiet) std::fputs(line.c_str(), stderr);
  if (sink.file != nullptr) {
    std::fputs(line.c_str(), sink.file);
    // Flushed line by line, so the last lines before a crash reach the file.
    std::fflush(sink.file);
  }
  if (sink.capture) {
    // The captured text leaves out time and level, so it can be compared exactly.
    sink.captured += message;
    sink.captured += '\n';
  }
}

}  // namespace engine::log
