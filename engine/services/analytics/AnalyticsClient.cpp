#include "engine/services/analytics/AnalyticsClient.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/services/common/TimeText.h"

namespace engine {

namespace {

// Cuts a last line that has no line end (a write the game was stopped in, or one a full disk cut
// short before the cut could be undone), so that the next event starts a line of its own.
void CutTornLastLine(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return;  // no file yet, or none that can be written: the writer says so
  struct stat info {};
  off_t end = ::fstat(fd, &info) == 0 ? info.st_size : 0;
  off_t keep = end;
  char block[4096];
  while (keep > 0) {
    const off_t from = std::max<off_t>(0, keep - static_cast<off_t>(sizeof block));
    const ssize_t got = ::pread(fd, block, static_cast<std::size_t>(keep - from), from);
    if (got != keep - from) break;
    const char* newline = static_cast<const char*>(::memrchr(block, '\n', static_cast<std::size_t>(got)));
    if (newline != nullptr) {
      keep = from + (newline - block) + 1;
      break;
    }
    keep = from;
  }
  if (keep < end && ::ftruncate(fd, keep) == 0) {
    log::Warn("analytics: cut a torn last line of ", end - keep, " bytes from ", file.string());
  }
  ::close(fd);
}

}  // namespace

AnalyticsClient::AnalyticsClient(std::filesystem::path file, std::chrono::milliseconds flushInterval)
    : file_(std::move(file)), flushInterval_(flushInterval) {
  if (file_.empty()) return;
  CutTornLastLine(file_);
  writer_ = std::thread([this] { Run(); });
}

AnalyticsClient::~AnalyticsClient() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (writer_.joinable()) writer_.join();
}

void AnalyticsClient::LogEvent(std::string name, std::vector<AnalyticsParameter> parameters) {
  if (file_.empty()) return;
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (AnalyticsParameter& parameter : parameters) params[parameter.name] = std::move(parameter.value);
  nlohmann::ordered_json event;
  event["time"] = FormatIso8601(std::chrono::system_clock::now());
  event["name"] = std::move(name);
  event["params"] = std::move(params);
  // Texts that are not valid UTF-8 are written with replacement characters rather than lost.
  std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  line += '\n';
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(line));
  ++queuedCount_;
}

void AnalyticsClient::LogEvent(std::string name, std::string parameterName, std::string parameterValue) {
  LogEvent(std::move(name), {AnalyticsParameter{std::move(parameterName), std::move(parameterValue)}});
}

void AnalyticsClient::Flush() {
  if (file_.empty()) return;
  std::unique_lock lock(mutex_);
  const std::uint64_t target = queuedCount_;
  flushRequested_ = true;
  wake_.notify_all();
  written_.wait(lock, [&] { return writtenCount_ >= target; });
}

void AnalyticsClient::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait_for(lock, flushInterval_, [&] { return stopping_ || flushRequested_; });
    flushRequested_ = false;
    std::vector<std::string> batch;
    batch.swap(queue_);
    const bool stop = stopping_;
    lock.unlock();
    if (!batch.empty()) WriteBatch(batch);
    lock.lock();
    writtenCount_ += batch.size();
    written_.notify_all();
    if (stop && queue_.empty()) return;
  }
}

void AnalyticsClient::WriteBatch(const std::vector<std::string>& lines) {
  std::string data;
  for (const std::string& line : lines) data += line;
  const int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  bool ok = fd >= 0;
  const int openError = errno;
  // Where the batch starts: a batch that cannot be written whole is cut off again, so the file
  // holds whole lines only (this process alone appends to it).
  struct stat before {};
  if (ok && ::fstat(fd, &before) != 0) before.st_size = -1;
  std::size_t offset = 0;
  while (ok && offset < data.size()) {
    const ssize_t written = ::write(fd, data.data() + offset, data.size() - offset);
    if (written < 0 && errno == EINTR) continue;
    ok = written > 0;
    if (ok) offset += static_cast<std::size_t>(written);
  }
  const int writeError = errno;
  if (!ok && offset > 0 && before.st_size >= 0) (void)::ftruncate(fd, before.st_size);
  if (fd >= 0 && ::close(fd) != 0) ok = false;
  if (ok) {
    failing_ = false;
    return;
  }
  if (!failing_) {
    log::Warn("analytics: cannot write ", file_.string(), ": ", std::strerror(fd < 0 ? openError : writeError),
              "; events are dropped until a write succeeds");
  }
  failing_ = true;
}

}  // namespace engine
