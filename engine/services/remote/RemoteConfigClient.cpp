/*
 * Fetches key/value texts over HTTP and serves them in two stages. A successful Fetch replaces
 * fetched_, Activate copies that into active_, and GetValue reads active_ before defaults_. The
 * answer comes back through OnAnswer, which records the outcome in info_ and then settles the task
 * that Fetch returned. mutex_ guards the three maps, info_ and the in-flight state, and the
 * methods ending in Locked need the caller to hold it. Successful and throttled answers are
 * written to the cache file, which the constructor reads back.
 */
#include "engine/services/remote/RemoteConfigClient.h"

#include <curl/curl.h>

#include "engine/core/Log.h"
#include "engine/services/common/AtomicFile.h"
#include "engine/services/common/TimeText.h"
#include "engine/services/remote/RemoteConfigFormat.h"

namespace engine {
namespace {

using SystemClock = std::chrono::system_clock;

}  // namespace

std::string_view ToString(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  // Reached only for a value outside the enumerators. With no default case in the switch, a
  // compiler can warn when a new enumerator is not handled.
  return "UnavailableOther";
}

std::string_view ToString(LastFetchStatus status) {
  switch (status) {
    case LastFetchStatus::NoFetchYet: return "NoFetchYet";
    case LastFetchStatus::Success: return "Success";
    case LastFetchStatus::Failure: return "Failure";
    case LastFetchStatus::Pending: return "Pending";
  }
  return "NoFetchYet";
}

std::string_view ToString(FetchFailureReason reason) {
  switch (reason) {
    case FetchFailureReason::None: return "None";
    case FetchFailureReason::Throttled: return "Throttled";
    case FetchFailureReason::Error: return "Error";
  }
  return "None";
}

RemoteConfigClient::RemoteConfigClient(RemoteConfigOptions options, MainThreadQueue& queue)
    : options_(std::move(options)), queue_(queue) {
  LoadCache();
}

RemoteConfigClient::~RemoteConfigClient() = default;

Task<DependencyStatus> RemoteConfigClient::CheckDependencies() {
  if (dependencyOverride_) return Task<DependencyStatus>::FromValue(*dependencyOverride_);
  const curl_version_info_data* version = curl_version_info(CURLVERSION_NOW);
  bool http = false;
  bool https = false;
  // libcurl ends its protocol list with a null pointer. Without version data the loop does not
  // run, both flags stay false and the answer is UnavailableMissing.
  for (const char* const* protocol = version != nullptr ? version->protocols : nullptr;
       protocol != nullptr && *protocol != nullptr; ++protocol) {
    const std::string_view name(*protocol);
    http = http || name == "http";
    https = https || name == "https";
  }
  return Task<DependencyStatus>::FromValue(http && https ? DependencyStatus::Available
                                                         : DependencyStatus::UnavailableMissing);
}

Task<> RemoteConfigClient::SetDefaults(const std::vector<std::pair<std::string, ConfigDefault>>& defaults) {
  std::map<std::string, std::string, std::less<>> texts;
  for (const auto& [key, value] : defaults) {
    texts[key] = std::holds_alternative<std::string>(value) ? std::get<std::string>(value)
                                                            : std::to_string(std::get<long long>(value));
  }
  // The integers are turned into text before locking (42 becomes "42"), so readers wait only for
  // the finished map to be moved in.
  std::lock_guard lock(mutex_);
  defaults_ = std::move(texts);
  return Task<>::FromValue();
}

Task<> RemoteConfigClient::Fetch(std::chrono::seconds minimumCacheAge) {
  std::unique_lock lock(mutex_);
  // Checked first, so that a second call cannot overwrite the Pending status. The caller shares
  // the running task, and its own minimumCacheAge plays no part.
  if (fetchInFlight_) return inFlight_;
  const auto now = SystemClock::now();
  if (options_.url.empty()) {
    FailLocked(FetchFailureReason::Error, "no endpoint is configured");
    return Task<>::FromError("no endpoint is configured");
  }
  // Tested before the cache age: while throttled, a fetch fails even when the values in hand are
  // young enough.
  if (info_.throttledEndTime > now) {
    FailLocked(FetchFailureReason::Throttled, "throttled until " + FormatDateTime(info_.throttledEndTime));
    return Task<>::FromError(info_.failureDetail);
  }
  // A fetch time in the future, as after the clock was set back, does not count as fresh. With a
  // minimum age of 3600 s, values 600 s old succeed without a request and values exactly 3600 s
  // old are fetched again. A minimum of 0 skips this shortcut.
  if (hasFetched_ && info_.fetchTime <= now && now - info_.fetchTime < minimumCacheAge) {
    info_.lastFetchStatus = LastFetchStatus::Success;
    info_.lastFetchFailureReason = FetchFailureReason::None;
    info_.failureDetail.clear();
    return Task<>::FromValue();
  }
  info_.lastFetchStatus = LastFetchStatus::Pending;
  // The flag and the shared task are set under the lock, so the next caller finds both. The lock
  // is released before the request because OnAnswer takes the same non-recursive mutex.
  fetchInFlight_ = true;
  Task<> fetch;
  inFlight_ = fetch;
  lock.unlock();

  HttpRequest request = options_.http;
  request.url = options_.url;
  // Outside work the game waits for: on the virtual clock the answer arrives, always in the
  // same frame, once the game reaches the request's time-out (see World.h).
  http_.Get(std::move(request), queue_).ContinueWith([this, fetch](const Task<HttpResponse>& answer) {
    OnAnswer(answer, fetch);
  });
  return fetch;
}

// Each path unlocks before it settles `fetch`, so that code continuing from the task can call
// Activate or GetValue without blocking on mutex_. The in-flight flag is cleared first, so such
// code can also start a new fetch.
void RemoteConfigClient::OnAnswer(const Task<HttpResponse>& answer, const Task<>& fetch) {
  std::unique_lock lock(mutex_);
  fetchInFlight_ = false;
  if (answer.IsCanceled()) {
    FailLocked(FetchFailureReason::Error, "canceled");
    lock.unlock();
    fetch.Cancel();
    return;
  }
  const HttpResponse response = *answer.Result();
  std::string failure;
  FetchFailureReason reason = FetchFailureReason::Error;
  Result<ConfigAnswer> body = Fail("no answer");
  if (response.outcome != HttpOutcome::Answered) {
    failure = response.error;
  } else if (response.status == 429) {
    reason = FetchFailureReason::Throttled;
    auto wait = ParseRetryAfter(response.retryAfter, SystemClock::now());
    if (!wait) wait = options_.defaultThrottle;
    // The cap comes after the fallback, so it bounds defaultThrottle too. With the default options
    // a wait of 172800 s is cut to 86400 s, and no readable wait gives 60 s.
    if (*wait > options_.maxThrottle) wait = options_.maxThrottle;
    info_.throttledEndTime = SystemClock::now() + *wait;
    failure = "HTTP 429, throttled until " + FormatDateTime(info_.throttledEndTime);
  } else if (response.status < 200 || response.status > 299) {
    failure = "HTTP " + std::to_string(response.status);
  } else {
    body = ParseConfigAnswer(response.body);
    if (!body) failure = body.Error();
  }
  if (!failure.empty()) {
    FailLocked(reason, failure);
    // The throttle end has to survive a restart. Other failures change only status fields that the
    // cache does not hold, so they need no write.
    if (reason == FetchFailureReason::Throttled) SaveCacheLocked();
    lock.unlock();
    fetch.Fault(failure);
    return;
  }

  for (const std::string& skipped : body->skipped) log::Warn("remote configuration: ", skipped);
  // The whole map is replaced, so a key missing from the new answer is gone after the next
  // Activate. Until then readers keep seeing active_.
  fetched_ = std::move(body->values);
  hasFetched_ = true;
  info_.lastFetchStatus = LastFetchStatus::Success;
  info_.lastFetchFailureReason = FetchFailureReason::None;
  info_.failureDetail.clear();
  // Set before saving, because SaveCacheLocked writes this time beside the values.
  info_.fetchTime = SystemClock::now();
  SaveCacheLocked();
  lock.unlock();
  fetch.Complete();
}

// The caller holds mutex_. Values and fetchTime are left alone, so a failed fetch takes nothing
// away from readers.
void RemoteConfigClient::FailLocked(FetchFailureReason reason, std::string detail) {
  info_.lastFetchStatus = LastFetchStatus::Failure;
  info_.lastFetchFailureReason = reason;
  info_.failureDetail = std::move(detail);
}

// Returns a copy made under the lock, so the status, reason and times belong together.
ConfigInfo RemoteConfigClient::Info() const {
  std::lock_guard lock(mutex_);
  return info_;
}

Task<bool> RemoteConfigClient::Activate() {
  std::lock_guard lock(mutex_);
  // Compared before the copy below makes both maps equal. If active_ has a=1 and fetched_ has a=2,
  // the first call yields true and a second yields false. Copying keeps fetched_ for later cache
  // writes.
  const bool changed = hasFetched_ && active_ != fetched_;
  if (hasFetched_) active_ = fetched_;
  return Task<bool>::FromValue(changed);
}

// An active value hides a default with the same key. The text is copied, so the result stays valid
// after a later Activate or SetDefaults.
ConfigValue RemoteConfigClient::GetValue(std::string_view key) const {
  std::lock_guard lock(mutex_);
  if (auto found = active_.find(key); found != active_.end()) return {found->second, ValueSource::Remote};
  if (auto found = defaults_.find(key); found != defaults_.end()) return {found->second, ValueSource::Default};
  return {};
}

std::vector<std::string> RemoteConfigClient::Keys() const {
  std::lock_guard lock(mutex_);
  // The map merges keys found in both sources and sorts them. Fetched keys that are not activated
  // yet do not appear.
  std::map<std::string, bool, std::less<>> keys;
  for (const auto& [key, value] : defaults_) keys[key] = true;
  for (const auto& [key, value] : active_) keys[key] = true;
  std::vector<std::string> out;
  for (const auto& [key, value] : keys) out.push_back(key);
  return out;
}

void RemoteConfigClient::LoadCache() {
  std::error_code error;
  // The error_code overload does not throw; a path that cannot be examined counts as having no
  // cache.
  if (options_.cacheFile.empty() || !std::filesystem::exists(options_.cacheFile, error)) return;
  const Result<std::string> content = ReadWholeFile(options_.cacheFile);
  if (!content) {
    log::Warn("remote configuration: ", content.Error(), "; starting without cached values");
    return;
  }
  Result<ConfigCache> cache = ParseConfigCache(*content);
  if (!cache) {
    log::Warn("remote configuration: ignoring ", options_.cacheFile.string(), ": ", cache.Error());
    return;
  }
  std::lock_guard lock(mutex_);
  // Restored even when the file holds no values, so a restart does not lift a throttle.
  info_.throttledEndTime = cache->throttledUntil;
  if (cache->values) {
    // Copied here, then moved on the next line; the order matters. Filling both maps makes cached
    // values readable without Activate, and an Activate before the next fetch reports no change.
    fetched_ = *cache->values;
    active_ = std::move(*cache->values);
    hasFetched_ = true;
    info_.fetchTime = cache->fetchTime;
    info_.lastFetchStatus = LastFetchStatus::Success;
  }
}

void RemoteConfigClient::SaveCacheLocked() {
  if (options_.cacheFile.empty()) return;
  ConfigCache cache{.throttledUntil = info_.throttledEndTime};
  // A throttled answer also gets here, and writing the earlier values again keeps them from being
  // lost when the file is replaced. The caller holds mutex_; a failed write is only logged.
  if (hasFetched_) {
    cache.values = fetched_;
    cache.fetchTime = info_.fetchTime;
  }
  if (const Status written = WriteFileAtomically(options_.cacheFile, FormatConfigCache(cache)); !written) {
    log::Warn("remote configuration: cannot keep fetched values: ", written.Error());
  }
}

}  // namespace engine
