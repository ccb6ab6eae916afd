#pragma once
// Network reachability as the device reports it: whether any network interface other than
// loopback is up with an address. Nothing is contacted. `--offline` forces "no network".
#include <optional>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaLocalAreaNetwork };

class Reachability {
 public:
  static NetworkReachability Current();
  static bool IsReachable() { return Current() != NetworkReachability::NotReachable; }
  static void SetOffline(bool offline);
  static bool Offline();
  // Tests: answer this instead of asking the interfaces (--offline still wins). Empty: ask.
  static void SetOverride(std::optional<NetworkReachability> reachability);
};

}  // namespace engine
