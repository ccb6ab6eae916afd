/*
 * Runs HTTP GETs through libcurl, blocking in HttpGet or on a thread per request through
 * HttpClient. HttpGet hands curl a Transfer that ties the request, the cancel flag and the
 * response together; curl calls back into OnHeader, OnBody and OnProgress while it works, and its
 * result code then becomes an HttpOutcome. Start wraps that call in a worker thread whose response
 * completes a Task by way of an OutsideWork. mutex_ guards the worker list, and cancel_ reaches
 * the transfers under way through OnProgress.
 */
#include "engine/services/http/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <memory>
#include <mutex>

namespace engine {
namespace {

std::mutex userAgentMutex;
std::string userAgentText;

// Returns a copy made under the lock, so a later SetUserAgent cannot change the text a transfer is
// setting up with.
std::string UserAgent() {
  std::lock_guard lock(userAgentMutex);
  return userAgentText;
}

void EnsureCurlInitialised() {
  // A static's initialiser runs once even when several workers arrive together; the others wait
  // for it to end.
  static const CURLcode result = curl_global_init(CURL_GLOBAL_DEFAULT);
  (void)result;
}

// Lives on HttpGet's stack during the transfer and only borrows what it points to. tooLarge tells
// OnBody's own refusal from other write failures, since curl reports CURLE_WRITE_ERROR for both.
struct Transfer {
  const HttpRequest* request;
  const std::atomic<bool>* cancel;
  HttpResponse* response;
  bool tooLarge = false;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  // Tested before appending, so the body stays within the cap: with the default 1048576, a body of
  // 1048000 bytes takes 576 more, while 577 end the transfer.
  if (transfer.response->body.size() + bytes > transfer.request->maxBodyBytes) {
    transfer.tooLarge = true;
    return 0;  // aborts the transfer
  }
  transfer.response->body.append(data, bytes);
  return bytes;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// Curl passes one header line per call, the status line included. Names are compared in lower case
// because HTTP ignores their case: "Retry-After: 120" stores "120". The full byte count goes back
// for the lines of no interest too, as curl takes a different count for a failure.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  const std::string_view line(data, bytes);
  // A new status line (after a redirect) starts a fresh set of headers.
  if (line.rfind("HTTP/", 0) == 0) transfer.response->retryAfter.clear();
  const auto colon = line.find(':');
  if (colon != std::string_view::npos) {
    std::string name(Trim(line.substr(0, colon)));
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name == "retry-after") transfer.response->retryAfter = std::string(Trim(line.substr(colon + 1)));
  }
  return bytes;
}

// A non-zero return makes curl stop with CURLE_ABORTED_BY_CALLBACK, which HttpGet reports as
// Canceled.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto& transfer = *static_cast<Transfer*>(user);
  return transfer.cancel != nullptr && transfer.cancel->load() ? 1 : 0;
}

}  // namespace

HttpResponse TimedOut(const HttpRequest& request) {
  HttpResponse response;
  response.outcome = HttpOutcome::TimedOut;
  response.error = "timed out: no answer within " + std::to_string(request.totalTimeout.count()) + " ms";
  return response;
}

void SetUserAgent(std::string userAgent) {
  std::lock_guard lock(userAgentMutex);
  userAgentText = std::move(userAgent);
}

Status CheckHttpUrl(std::string_view url) {
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle(curl_url(), curl_url_cleanup);
  if (!handle) return Fail("out of memory");
  // Curl needs a terminating NUL, which a string_view does not promise.
  const std::string text(url);
  // With flags 0 curl neither guesses nor defaults a scheme, so a bare "example.com" is not taken
  // for an http URL.
  if (curl_url_set(handle.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) {
    return Fail("'" + text + "' is not a URL");
  }
  char* scheme = nullptr;
  if (curl_url_get(handle.get(), CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK) {
    return Fail("'" + text + "' has no scheme");
  }
  // Curl allocated this text; it is copied first, then given back with curl_free.
  const std::string schemeText(scheme);
  curl_free(scheme);
  if (schemeText != "http" && schemeText != "https") {
    return Fail("'" + text + "' must use http or https, not " + schemeText);
  }
  char* host = nullptr;
  if (curl_url_get(handle.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK) return Fail("'" + text + "' has no host");
  curl_free(host);
  return Ok();
}

HttpResponse HttpGet(const HttpRequest& request, const std::atomic<bool>* cancel) {
  EnsureCurlInitialised();
  HttpResponse response;
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) {
    response.error = "cannot start an HTTP transfer";
    return response;
  }
  Transfer transfer{&request, cancel, &response};
  char errorText[CURL_ERROR_SIZE] = {};
  CURL* handle = curl.get();
  curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeout.count()));
  curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(request.totalTimeout.count()));
  // Lets curl refuse an answer whose announced size is over the cap; OnBody's count covers answers
  // that announce none.
  curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);  // required on worker threads
  curl_easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, "");
  const std::string userAgent = UserAgent();
  if (!userAgent.empty()) curl_easy_setopt(handle, CURLOPT_USERAGENT, userAgent.c_str());
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(handle, CURLOPT_HEADERDATA, &transfer);
  curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);
  // Curl calls the progress function only with NOPROGRESS off; without this line `cancel` would go
  // unread.
  curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);

  const CURLcode result = curl_easy_perform(handle);
  // Curl does not fill the error buffer for every failure; the generic text for the code stands in
  // then.
  const std::string detail = errorText[0] != '\0' ? errorText : curl_easy_strerror(result);
  switch (result) {
    // Any complete HTTP answer lands here, a 404 or 500 as well, so callers must still look at
    // status.
    case CURLE_OK:
      response.outcome = HttpOutcome::Answered;
      curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &response.status);
      return response;
    case CURLE_OPERATION_TIMEDOUT: {
      // Said in the request's own terms: curl's text carries the elapsed milliseconds, which
      // differ from run to run.
      curl_off_t connectMicros = 0;
      // The connect time stays 0 until a connection is made, which tells a server that never
      // connected from one that was slow to answer. With the default limits the texts name 5000 ms
      // and 15000 ms respectively.
      curl_easy_getinfo(handle, CURLINFO_CONNECT_TIME_T, &connectMicros);
      const auto connectLimit = std::min(request.connectTimeout, request.totalTimeout);
      response.outcome = HttpOutcome::TimedOut;
      response.error = connectMicros > 0
                           ? TimedOut(request).error
                           : "timed out: no connection within " + std::to_string(connectLimit.count()) + " ms";
      break;
    }
    case CURLE_FILESIZE_EXCEEDED: response.outcome = HttpOutcome::BodyTooLarge; break;
    case CURLE_WRITE_ERROR:
      response.outcome = transfer.tooLarge ? HttpOutcome::BodyTooLarge : HttpOutcome::TransportError;
      response.error = detail;
      break;
    case CURLE_ABORTED_BY_CALLBACK:
      response.outcome = HttpOutcome::Canceled;
      response.error = "canceled";
      break;
    default:
      response.outcome = HttpOutcome::TransportError;
      response.error = detail;
      break;
  }
  if (response.outcome == HttpOutcome::BodyTooLarge) {
    response.error = "the answer is larger than " + std::to_string(request.maxBodyBytes) + " bytes";
  }
  // A failed transfer may have delivered part of a body; callers get none of it.
  response.body.clear();
  return response;
}

std::optional<std::chrono::seconds> ParseRetryAfter(std::string_view value, std::chrono::system_clock::time_point now) {
  value = Trim(value);
  if (value.empty()) return std::nullopt;
  if (std::isdigit(static_cast<unsigned char>(value.front()))) {
    long long seconds = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
    // The digits must reach the end of the value: "120" gives 120 seconds, "120s" nothing, and so
    // does a number too large for long long.
    if (error != std::errc() || end != value.data() + value.size()) return std::nullopt;
    return std::chrono::seconds(seconds);
  }
  const std::string text(value);
  const time_t date = curl_getdate(text.c_str(), nullptr);
  if (date < 0) return std::nullopt;
  // In seconds: a date past what the system clock holds (2262) would overflow its ticks.
  const auto delta =
      std::chrono::seconds(date) - std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch());
  // A date 60 seconds ahead of `now` gives 60; one that has passed means no wait.
  return delta.count() > 0 ? delta : std::chrono::seconds(0);
}

HttpClient::~HttpClient() {
  // Set before the joins, so that transfers under way stop at their next progress call instead of
  // running to their time-outs.
  cancel_ = true;
  std::vector<Worker> workers;
  {
    std::lock_guard lock(mutex_);
    // Taken out under the lock but joined without it, so the mutex is not held while threads wind
    // down.
    workers.swap(workers_);
  }
  for (Worker& worker : workers) {
    worker.work.Withdraw();  // a worker waiting for its turn gives up
    worker.thread.join();
  }
}

Task<HttpResponse> HttpClient::Get(HttpRequest request) { return Start(std::move(request), nullptr); }

Task<HttpResponse> HttpClient::Get(HttpRequest request, MainThreadQueue& queue) {
  return Start(std::move(request), &queue);
}

Task<HttpResponse> HttpClient::Start(HttpRequest request, MainThreadQueue* queue) {
  // Finished threads are collected only here and in the destructor, so the list shrinks when the
  // next request starts.
  ReapFinished();
  Task<HttpResponse> task;
  OutsideWork work;
  if (queue != nullptr) {
    // The smaller of the two limits, in seconds: the default 250 ms and 15000 ms give 0.25.
    const std::chrono::duration<double> due = std::min(request.virtualLatency, request.totalTimeout);
    // Registered before the thread starts, so the worker already holds its place in the queue when
    // the response arrives. The timed-out response is built here because `request` is moved into
    // the thread below. With no queue, `work` stays default-constructed and the worker uses it the
    // same way.
    work = queue->Expect(due.count(), request.totalTimeout + kTimeOutGrace,
                         [task, timedOut = TimedOut(request)] { task.Complete(timedOut); });
  }
  auto done = std::make_shared<std::atomic<bool>>(false);
  // The thread uses `this` for cancel_, which holds because the destructor joins the workers
  // before the members go away.
  std::thread thread([this, task, done, work, request = std::move(request)] {
    HttpResponse response = HttpGet(request, &cancel_);
    if (response.outcome == HttpOutcome::Canceled) {
      work.Withdraw();
      task.Cancel();
    } else if (!work.Deliver([&] { task.Complete(std::move(response)); })) {
      task.Cancel();  // withdrawn while waiting its turn, or handed over as timed out already
    }
    // Set last: ReapFinished joins threads that show true, so its join waits only for the thread
    // to exit, and a Get made from inside Complete on this thread cannot try to join itself.
    done->store(true);
  });
  std::lock_guard lock(mutex_);
  workers_.push_back(Worker{std::move(thread), std::move(done), std::move(work)});
  return task;
}

// Moves finished workers out under the lock and joins them after releasing it, so other callers of
// Get are not held up. Running workers stay in the list.
void HttpClient::ReapFinished() {
  std::vector<Worker> finished;
  {
    std::lock_guard lock(mutex_);
    for (auto it = workers_.begin(); it != workers_.end();) {
      if (it->done->load()) {
        finished.push_back(std::move(*it));
        it = workers_.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (Worker& worker : finished) worker.thread.join();
}

}  // namespace engine
