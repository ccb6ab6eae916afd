#pragma once
// Remote configuration: defaults set by the game, values fetched from an HTTP(S) endpoint that
// answers one JSON object, activated on request. Every value is read as text.
//
// Fetched values, the fetch time and any throttle end are kept in a small JSON file in the
// data directory, so the minimum cache age of a fetch holds across runs and a later run starts
// with the values of the last successful fetch.
//
// Threads: the game calls every operation on the main thread; the fetch itself runs on a
// worker thread and its task ends there. The fetch is outside work registered with the queue:
// on the virtual clock its task ends when the game time reaches the request's total time-out,
// while the main thread waits (HttpClient, World.h). Value reads and the last fetch information
// are safe from any thread.
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/services/common/MainThreadQueue.h"
#include "engine/services/common/Task.h"
#include "engine/services/http/HttpClient.h"

namespace engine {

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdating,
  UnavailableUpdateRequired,
  UnavailableOther,
};
std::string_view ToString(DependencyStatus status);

enum class LastFetchStatus { NoFetchYet, Success, Failure, Pending };
enum class FetchFailureReason { None, Throttled, Error };
std::string_view ToString(LastFetchStatus status);
std::string_view ToString(FetchFailureReason reason);

struct ConfigInfo {
  LastFetchStatus lastFetchStatus = LastFetchStatus::NoFetchYet;
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::None;
  std::chrono::system_clock::time_point throttledEndTime{};
  // Time of the last successful fetch (the epoch when there was none).
  std::chrono::system_clock::time_point fetchTime{};
  // Why the last fetch failed, for diagnostics; empty otherwise.
  std::string failureDetail;
};

enum class ValueSource { Static, Default, Remote };

struct ConfigValue {
  std::string text;  // empty for a key the client does not hold
  ValueSource source = ValueSource::Static;
  const std::string& StringValue() const { return text; }
};

// A default is text or an integer; an integer reads back as its decimal text.
using ConfigDefault = std::variant<std::string, long long>;

struct RemoteConfigOptions {
  std::string url;                  // empty: no endpoint, every fetch fails
  std::filesystem::path cacheFile;  // empty: nothing is kept between runs
  HttpRequest http;                 // time-outs and body cap (its url is ignored)
  // Longest throttle taken from a Retry-After; a missing or unreadable one throttles this long.
  std::chrono::seconds maxThrottle{24 * 3600};
  std::chrono::seconds defaultThrottle{60};
};

class RemoteConfigClient {
 public:
  explicit RemoteConfigClient(RemoteConfigOptions options, MainThreadQueue& queue = MainThreadQueue::Main());
  ~RemoteConfigClient();
  RemoteConfigClient(const RemoteConfigClient&) = delete;
  RemoteConfigClient& operator=(const RemoteConfigClient&) = delete;

  // Whether HTTP and HTTPS fetches can be made at all.
  Task<DependencyStatus> CheckDependencies();
  // Makes CheckDependencies answer `status` instead of probing the HTTP library (a platform
  // that must report the client unusable, or a test of that path); nullopt probes again.
  void OverrideDependencyStatus(std::optional<DependencyStatus> status) { dependencyOverride_ = status; }
  // Replaces the defaults; entries keep their order, a repeated key keeps its last value.
  Task<> SetDefaults(const std::vector<std::pair<std::string, ConfigDefault>>& defaults);
  // Fetches from the endpoint unless the values in hand are younger than `minimumCacheAge`.
  // A fetch while one is under way returns the one under way. The task faults when the fetch
  // fails (see Info() for the reason) and is canceled when the client is destroyed first.
  Task<> Fetch(std::chrono::seconds minimumCacheAge);
  ConfigInfo Info() const;
  // Makes the fetched values the ones read; its value tells whether anything changed.
  Task<bool> Activate();
  ConfigValue GetValue(std::string_view key) const;
  // Every key that has a default or an active remote value, sorted.
  std::vector<std::string> Keys() const;

  MainThreadQueue& Queue() const { return queue_; }
  const RemoteConfigOptions& Options() const { return options_; }

 private:
  void LoadCache();
  void SaveCacheLocked();
  void OnAnswer(const Task<HttpResponse>& answer, const Task<>& fetch);
  void FailLocked(FetchFailureReason reason, std::string detail);

  RemoteConfigOptions options_;
  MainThreadQueue& queue_;
  mutable std::mutex mutex_;
  std::map<std::string, std::string, std::less<>> defaults_;
  std::map<std::string, std::string, std::less<>> fetched_;
  std::map<std::string, std::string, std::less<>> active_;
  bool hasFetched_ = false;  // fetched_ holds the answer of a successful fetch
  ConfigInfo info_;
  bool fetchInFlight_ = false;
  std::optional<DependencyStatus> dependencyOverride_;
  Task<> inFlight_;
  // Last member: destroyed first, so no worker outlives the state it writes.
  HttpClient http_;
};

}  // namespace engine
