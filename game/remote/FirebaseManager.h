#pragma once
// Brings up remote configuration at start-up: checks the client, installs the defaults of the
// 18 remote keys, fetches and activates the service's values, and announces through
// ActionFetchCompleted that the start-up fetch is over. The three getters are how the rest of
// the game reads remote values.
//
// Threads: the start-up steps and the getters run on the main thread. FetchComplete runs on
// the thread that ends the fetch (a worker thread for a network fetch), so OnFetch and the
// signal may too; isFetchCompleted is atomic for that reason.
#include <atomic>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/services/common/Task.h"
#include "engine/services/remote/RemoteConfigClient.h"
#include "game/core/Singleton.h"

class FirebaseManager : public Velmora::Singleton<FirebaseManager> {
 public:
  FirebaseManager();

  bool isDevelopment = true;
  std::atomic<bool> isFetchCompleted{false};
  bool isFirebaseInitialized = false;
  engine::DependencyStatus dependencyStatus = engine::DependencyStatus::UnavailableOther;

  static inline engine::Event<bool> ActionFetchCompleted;

  // The key's current value as text; the empty text for a key with neither a fetched value
  // nor a default.
  std::string GetFirebaseValue(const std::string& firebaseKey);
  // The value as a 32-bit integer (white space around it and a sign allowed), or defaultVal
  // when it is empty or does not parse; a value that does not parse is logged once.
  int GetFirebaseIntValue(const std::string& firebaseKey, int defaultVal = 1);
  // True exactly when the value is the text "true".
  bool IsFirebaseValueTrue(const std::string& firebaseKey);

  // The longest the game waits on any remote number of seconds: a remote (or cached) value past
  // it would hold the player on a screen with nothing to do.
  static constexpr int kLongestRemoteWaitSeconds = 10;
  struct RemoteWait {
    int seconds;
    std::string bounded;  // empty, or " (...)" saying how the remote value was bounded, for a log line
  };
  // A remote number of seconds to wait: GetFirebaseIntValue, bounded to 0 ... kLongestRemoteWaitSeconds.
  RemoteWait GetFirebaseWaitValue(const std::string& firebaseKey, int defaultVal);

  // The 18 remote keys with their defaults, in table order.
  using Defaults = std::vector<std::pair<std::string, engine::ConfigDefault>>;
  static const Defaults& DefaultValues();

  // True once the start-up has finished with the fetch: FetchComplete has returned, or no
  // fetch was made. Tools wait for it; the game waits for ActionFetchCompleted.
  bool IsStartupDone() const { return startupDone_; }

  void InitializeFirebase();
  void FetchData();
  void FetchComplete(const engine::Task<>& fetchTask);
  void OnFetch();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  // What a fetch continuation on a worker thread needs to reach this component safely: the
  // component marks it dead when destroyed, under the same lock the continuation holds.
  struct Guard {
    std::mutex mutex;
    FirebaseManager* self = nullptr;
  };

  void OnDependencyStatus(engine::DependencyStatus status);

  std::shared_ptr<Guard> guard_;
  // The client the start-up works with, taken on the main thread: a fetch's continuation must
  // not look the services up from a worker thread while they may be shutting down.
  engine::RemoteConfigClient* client_ = nullptr;
  std::atomic<bool> startupDone_{false};
  // Remote integers already logged as not parsing: key and text.
  std::set<std::string> reportedInts_;
};
