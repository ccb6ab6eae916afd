#pragma once
// A cpp-httplib server on a free loopback port, run on its own thread for the length of a test.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace engine::testing {

class LoopbackServer {
 public:
  explicit LoopbackServer(std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>())
      : server_(std::move(server)) {}
  ~LoopbackServer() { Stop(); }

  httplib::Server& Http() { return *server_; }

  // Starts serving; returns the base URL ("http://127.0.0.1:PORT").
  std::string Start(const std::string& scheme = "http") {
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // Bound already: connections wait in the backlog until the thread listens.
    return scheme + "://127.0.0.1:" + std::to_string(port_);
  }

  // Answers `path` with a fixed status, body and optional Retry-After, counting the requests.
  void Answer(const std::string& path, int status, std::string body, std::string retryAfter = {}) {
    server_->Get(path, [this, status, body, retryAfter](const httplib::Request&, httplib::Response& response) {
      ++requests_;
      response.status = status;
      if (!retryAfter.empty()) response.set_header("Retry-After", retryAfter);
      response.set_content(body, "application/json");
    });
  }

  // Answers `path` only once Release() is called (or after a minute).
  void Stall(const std::string& path) {
    server_->Get(path, [this](const httplib::Request&, httplib::Response& response) {
      ++requests_;
      std::unique_lock lock(mutex_);
      released_.wait_for(lock, std::chrono::minutes(1), [&] { return release_; });
      response.set_content("{}", "application/json");
    });
  }
  void Release() {
    {
      std::lock_guard lock(mutex_);
      release_ = true;
    }
    released_.notify_all();
  }

  int Requests() const { return requests_; }
  int Port() const { return port_; }

  void Stop() {
    Release();
    if (thread_.joinable()) {
      // A stop that comes before the thread has begun listening is lost and the listen would
      // never return, so wait for it to listen first.
      const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
      while (!server_->is_running() && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      server_->stop();
      thread_.join();
    }
  }

 private:
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<int> requests_{0};
  std::mutex mutex_;
  std::condition_variable released_;
  bool release_ = false;
};

// A loopback port with nothing listening on it.
inline int ClosedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);  // bound but never listening: connections are refused
  return ntohs(address.sin_port);
}

}  // namespace engine::testing
