#pragma once
// HTTP and HTTPS GET on libcurl. The peer's certificate and host name are always verified;
// only http and https are spoken, redirects included; a body larger than the cap is refused.
// HttpClient runs each request on a worker thread of its own and cancels and joins them all
// when it is destroyed. A request made with a main-thread queue is outside work the game waits
// for: its answer is due, in game time, at the request's total time-out (see World.h).
#include <atomic>
#include <chrono>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/Result.h"
#include "engine/services/common/MainThreadQueue.h"
#include "engine/services/common/Task.h"

namespace engine {

struct HttpRequest {
  std::string url;
  std::chrono::milliseconds connectTimeout{5000};
  std::chrono::milliseconds totalTimeout{15000};
  // On the virtual clock the answer is taken this much game time after the request was sent
  // (never later than the total time-out): the frame that reaches it waits for the answer, or
  // for the time-out in wall time, so the same answers always give the same run.
  std::chrono::milliseconds virtualLatency{250};
  std::size_t maxBodyBytes = std::size_t{1} << 20;
};

enum class HttpOutcome {
  Answered,        // the server answered; see status
  TimedOut,        // connect or total time-out
  BodyTooLarge,    // the body exceeded maxBodyBytes
  TransportError,  // no connection, TLS failure, bad URL...
  Canceled,
};

struct HttpResponse {
  HttpOutcome outcome = HttpOutcome::TransportError;
  long status = 0;  // HTTP status when answered
  std::string body;
  std::string retryAfter;  // the Retry-After header, as sent (empty when absent)
  std::string error;       // what went wrong, for the log, when not answered
};

// Passes a well-formed http:// or https:// URL with a host; otherwise fails saying what is
// wrong.
Status CheckHttpUrl(std::string_view url);

// The User-Agent header every request sends ("name/version"); empty, the default, sends none.
// The application sets it once at start.
void SetUserAgent(std::string userAgent);

// Blocking GET. `cancel`, when given, is polled during the transfer.
HttpResponse HttpGet(const HttpRequest& request, const std::atomic<bool>* cancel = nullptr);

// A Retry-After value (delta seconds or an HTTP date) as the time from `now`; empty when it
// is neither. A date in the past reads as zero.
std::optional<std::chrono::seconds> ParseRetryAfter(std::string_view value, std::chrono::system_clock::time_point now);

// The response of a request that got no answer within its total time-out.
HttpResponse TimedOut(const HttpRequest& request);

class HttpClient {
 public:
  HttpClient() = default;
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts the GET on a worker thread; the task completes there with the response (a failed
  // transfer is a completed task whose outcome says why), or is canceled when the client is
  // destroyed first.
  Task<HttpResponse> Get(HttpRequest request);
  // The same, registered with `queue` as outside work due at the total time-out, counted in
  // game seconds from the latest drain. While the queue holds outside work the task completes
  // on the worker thread once the game reaches that moment, the main thread waiting meanwhile;
  // a transfer still under way a second past its wall-clock time-out completes as timed out.
  Task<HttpResponse> Get(HttpRequest request, MainThreadQueue& queue);

  // Extra wall-clock time a queue gives a transfer past its own time-out before it gives up.
  static constexpr std::chrono::seconds kTimeOutGrace{1};

 private:
  Task<HttpResponse> Start(HttpRequest request, MainThreadQueue* queue);
  void ReapFinished();

  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
    OutsideWork work;
  };
  std::mutex mutex_;
  std::vector<Worker> workers_;
  std::atomic<bool> cancel_{false};
};

}  // namespace engine
