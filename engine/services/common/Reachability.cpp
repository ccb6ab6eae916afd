/*
 * Answers whether a network is there from two atomic process-wide settings and, when neither
 * decides, from the flags of the local interfaces.
 */
#include "engine/services/common/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <atomic>

namespace engine {
namespace {

std::atomic<bool>& OfflineFlag() {
  static std::atomic<bool> offline{false};
  return offline;
}

std::atomic<int>& OverrideValue() {  // -1: none, else a NetworkReachability
  static std::atomic<int> value{-1};
  return value;
}

}  // namespace

void Reachability::SetOverride(std::optional<NetworkReachability> reachability) {
  OverrideValue() = reachability ? static_cast<int>(*reachability) : -1;
}

void Reachability::SetOffline(bool offline) { OfflineFlag() = offline; }
bool Reachability::Offline() { return OfflineFlag(); }

NetworkReachability Reachability::Current() {
  if (OfflineFlag()) return NetworkReachability::NotReachable;
  if (const int forced = OverrideValue(); forced >= 0) return static_cast<NetworkReachability>(forced);
  ifaddrs* list = nullptr;
  // A failed query counts as no network, and there is no list to free.
  if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
  bool reachable = false;
  for (const ifaddrs* entry = list; entry != nullptr && !reachable; entry = entry->ifa_next) {
    // getifaddrs may list an interface without an address, so the pointer is checked before the
    // family is read.
    if (entry->ifa_addr == nullptr) continue;
    const int family = entry->ifa_addr->sa_family;
    const unsigned flags = entry->ifa_flags;
    // One IPv4 or IPv6 entry that is enabled, running and not loopback is enough; the loop then
    // stops and still reaches freeifaddrs.
    reachable = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
                !(flags & IFF_LOOPBACK);
  }
  freeifaddrs(list);
  return reachable ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

}  // namespace engine
