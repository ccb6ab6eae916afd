#include "engine/services/analytics/AnalyticsClient.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/services/common/TimeText.h"

namespace engine {

AnalyticsClient::AnalyticsClient(std::filesystem::path file, std::chrono::milliseconds flushInterval)
    : file_(std::move(file)), flushInterval_(flushInterval) {
  if (!file_.empty()) writer_ = std::thread([this] { Run(); });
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
  std::size_t offset = 0;
  while (ok && offset < data.size()) {
    const ssize_t written = ::write(fd, data.data() + offset, data.size() - offset);
    if (written < 0 && errno == EINTR) continue;
    ok = written > 0;
    if (ok) offset += static_cast<std::size_t>(written);
  }
  const int writeError = errno;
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
