/*
 * Fetches remote configuration at startup and answers typed reads of its values. Start checks the
 * client's dependencies; when they are available it registers the defaults and, with internet,
 * starts a fetch that ends in FetchComplete, possibly off the main thread. Paths that end without
 * a fetch still run OnFetch and set startupDone_, so listeners are not left waiting. Main-thread
 * continuations that touch the manager test its life token; the fetch continuation uses a
 * mutex-protected pointer that OnDestroy clears.
 */
#include "game/remote/FirebaseManager.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "engine/services/common/TimeText.h"
#include "game/core/Constants.h"
#include "game/core/StaticDataHandler.h"

namespace {

using Velmora::Constants;

engine::RemoteConfigClient& Client() { return engine::Services::RemoteConfig(); }

// A decimal 32-bit integer with optional white space around it and an optional sign.
bool ParseInt32(std::string_view text, int& out) {
  // std::isspace is undefined for negative values other than EOF, hence the cast through unsigned
  // char.
  auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // std::from_chars accepts a minus of its own, so a digit is demanded here; otherwise "+-5" would
  // pass as -5.
  if (text.empty() || !std::isdigit(static_cast<unsigned char>(text.front()))) return false;
  // 64 bits leave room for the magnitude of the lowest value: "-2147483648" is read as 2147483648
  // and fits once negated.
  std::int64_t magnitude = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  // The whole text must be consumed: "12.5" stops at the point and is rejected, as is a number too
  // large for 64 bits.
  if (error != std::errc() || end != text.data() + text.size()) return false;
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    return false;
  out = static_cast<int>(value);
  return true;
}

}  // namespace

// The fetch continuation shares the guard, so the mutex still exists when a fetch ends after this
// object is gone.
FirebaseManager::FirebaseManager() : guard_(std::make_shared<Guard>()) { guard_->self = this; }

void FirebaseManager::Start() {
  client_ = &Client();
  const std::shared_ptr<engine::LifeFlag> life = LifeToken();
  client_->CheckDependencies().ContinueWithOnMainThread(
      client_->Queue(), [this, life](const engine::Task<engine::DependencyStatus>& task) {
        // The captured token outlives the manager, so it is tested before any member is touched.
        if (!life->alive) return;
        // A task that brings no result counts as unavailable.
        OnDependencyStatus(task.Result().value_or(engine::DependencyStatus::UnavailableOther));
      });
}

void FirebaseManager::OnDestroy() {
  // Waits for a completion already running on another thread; one that arrives later finds a null
  // self and does nothing.
  std::lock_guard lock(guard_->mutex);
  guard_->self = nullptr;
}

void FirebaseManager::OnDependencyStatus(engine::DependencyStatus status) {
  dependencyStatus = status;
  if (dependencyStatus != engine::DependencyStatus::Available) {
    // No fetch will follow, so the listeners are told now.
    OnFetch();
    startupDone_ = true;
    engine::log::Error("Could not resolve all remote configuration dependencies: ", engine::ToString(dependencyStatus));
    return;
  }
  InitializeFirebase();
  if (Velmora::StaticDataHandler::Instance()->CheckInternet()) {
    FetchData();
  } else {
    OnFetch();
    startupDone_ = true;
  }
}

const FirebaseManager::Defaults& FirebaseManager::DefaultValues() {
  static const Defaults defaults = {
      {Constants::BANNER_GOOGLE, std::string(Constants::TRUE)},
      {Constants::BANNER_REC_GOOGLE, std::string(Constants::TRUE)},
      {Constants::SHOW_INTERSTITIAL, std::string(Constants::TRUE)},
      {Constants::INTERSTITIAL_ON_LAUNCH, std::string(Constants::TRUE)},
      {Constants::INTERSTITIAL_ON_EXIT, std::string(Constants::TRUE)},
      {Constants::INTERSTITIAL_ON_PAUSE, std::string(Constants::TRUE)},
      {Constants::INTERSTITIAL_ON_LEVEL_SELECTION, std::string(Constants::TRUE)},
      {Constants::INTERSTITIAL_ON_LEVEL_RESULT, std::string(Constants::TRUE)},
      {Constants::NoInternetCheck, std::string(Constants::TRUE)},
      {Constants::LOGO_TIME_FREQUENCY, 3LL},
      {Constants::LEVEL_SELECTION_AD_FREQUENCY, 2LL},
      {Constants::LEVEL_COMPLETE_AD_FREQUENCY, 1LL},
      {Constants::LEVEL_FAIL_AD_FREQUENCY, 1LL},
      {Constants::RATING_FREQUENCY, 1LL},
      {Constants::DISABLE_RATING, std::string(Constants::FALSE)},
      {Constants::REWARD_DIALOG, std::string(Constants::TRUE)},
      {Constants::DIRECTNEXTLEVEL, std::string(Constants::FALSE)},
      {Constants::REWARD_CASH, 500LL},
  };
  return defaults;
}

void FirebaseManager::InitializeFirebase() {
  const std::shared_ptr<engine::LifeFlag> life = LifeToken();
  // Lets this run before Start has set the client.
  if (client_ == nullptr) client_ = &Client();
  client_->SetDefaults(DefaultValues()).ContinueWithOnMainThread(client_->Queue(), [this, life](const engine::Task<>&) {
    if (!life->alive) return;
    engine::log::Info("RemoteConfig configured and ready!");
    isFirebaseInitialized = true;
  });
}

void FirebaseManager::FetchData() {
  // Development accepts no cached age; otherwise a fetch may be served by values up to 12 hours
  // old.
  const std::chrono::seconds cacheExpiration = isDevelopment ? std::chrono::seconds(0) : std::chrono::hours(12);
  if (client_ == nullptr) client_ = &Client();
  // A plain continuation: it runs on whichever thread ends the fetch.
  client_->Fetch(cacheExpiration).ContinueWith([guard = guard_](const engine::Task<>& fetchTask) {
    // The lock is held through FetchComplete, which keeps OnDestroy from finishing while members
    // are in use.
    std::lock_guard lock(guard->mutex);
    if (guard->self != nullptr) guard->self->FetchComplete(fetchTask);
  });
}

void FirebaseManager::FetchComplete(const engine::Task<>& fetchTask) {
  if (fetchTask.IsCanceled()) {
    OnFetch();
    engine::log::Info("Fetch canceled.");
  } else if (fetchTask.IsFaulted()) {
    OnFetch();
    engine::log::Info("Fetch encountered an error.");
  } else if (fetchTask.IsCompleted()) {
    OnFetch();
    engine::log::Info("Fetch completed successfully!");
  }

  engine::RemoteConfigClient& client = client_ != nullptr ? *client_ : Client();
  const engine::ConfigInfo info = client.Info();
  // The task's outcome has already run OnFetch, and a Success or Failure status runs it again, so
  // handlers must bear two calls for one fetch.
  switch (info.lastFetchStatus) {
    case engine::LastFetchStatus::Success: {
      OnFetch();
      // The continuation captures only the fetch time, not the manager, so it needs no life check.
      client.Activate().ContinueWithOnMainThread(client.Queue(), [fetchTime =
                                                                      info.fetchTime](const engine::Task<bool>&) {
        engine::log::Info("Remote data loaded and ready (last fetch time ", engine::FormatDateTime(fetchTime), ").");
      });
      break;
    }
    case engine::LastFetchStatus::Failure:
      OnFetch();
      switch (info.lastFetchFailureReason) {
        case engine::FetchFailureReason::Throttled:
          engine::log::Info("Fetch throttled until ", engine::FormatDateTime(info.throttledEndTime));
          break;
        case engine::FetchFailureReason::Error:
          // The client keeps the reason; this is the one line that reports it.
          engine::log::Info("Fetch failed: ", info.failureDetail.empty() ? "no reason given" : info.failureDetail);
          break;
        default: break;
      }
      break;
    case engine::LastFetchStatus::Pending: engine::log::Info("Latest Fetch call still pending."); break;
    default: break;
  }
  // Set last and for each outcome, after the handlers have run.
  startupDone_ = true;
}

void FirebaseManager::OnFetch() {
  // Raised before the handlers run, so one that reads the flag sees true. The argument is true
  // after a failure too: it means finished, not successful.
  isFetchCompleted = true;
  if (ActionFetchCompleted.HasHandlers()) ActionFetchCompleted.Raise(true);
}

std::string FirebaseManager::GetFirebaseValue(const std::string& firebaseKey) {
  return Client().GetValue(firebaseKey).StringValue();
}

int FirebaseManager::GetFirebaseIntValue(const std::string& firebaseKey, int defaultVal) {
  const std::string text = GetFirebaseValue(firebaseKey);
  if (text.empty()) return defaultVal;
  int value = 0;
  // In the set's key, the null character keeps key and text apart, so "a" with "bc" and "ab" with
  // "c" stay two entries.
  if (!ParseInt32(text, value)) {
    // Once per key and text: a value read at every level pick would otherwise say it each time.
    if (reportedInts_.insert(firebaseKey + '\0' + text).second) {
      engine::log::Warn("remote value of '", firebaseKey, "' is not a whole 32-bit number: '", text, "'; using ",
                        defaultVal);
    }
    return defaultVal;
  }
  return value;
}

FirebaseManager::RemoteWait FirebaseManager::GetFirebaseWaitValue(const std::string& firebaseKey, int defaultVal) {
  const int value = GetFirebaseIntValue(firebaseKey, defaultVal);
  // Limits the wait to the range from 0 to the longest allowed and returns a note for the caller
  // when it changed the number: -5 gives 0 with "below 0", while a value in range comes back with
  // an empty note.
  if (value > kLongestRemoteWaitSeconds) {
    return {kLongestRemoteWaitSeconds, " (the remote " + std::to_string(value) + " is past the longest wait, " +
                                           std::to_string(kLongestRemoteWaitSeconds) + " s)"};
  }
  if (value < 0) return {0, " (the remote " + std::to_string(value) + " is below 0)"};
  return {value, ""};
}

bool FirebaseManager::IsFirebaseValueTrue(const std::string& firebaseKey) {
  // An exact comparison: empty text or different letter case counts as false.
  return GetFirebaseValue(firebaseKey) == Constants::TRUE;
}
