#pragma once
// The platform services the game reaches: remote configuration, analytics and the ad network.
// The application configures them once from its command line; until then (and in tests that
// configure nothing) each is made on first use with nothing persisted, no endpoint and the
// default ad behaviour. All callbacks go through MainThreadQueue::Main().
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Result.h"
#include "engine/services/ads/AdCreatives.h"
#include "engine/services/ads/AdTypes.h"

namespace engine {

class AnalyticsClient;
class HouseAdNetwork;
class RemoteConfigClient;

struct ServicesOptions {
  std::filesystem::path dataDir;  // empty: nothing is kept between runs
  std::string remoteConfigUrl;    // empty: no endpoint
  AdNetworkBehaviour ads;
  std::uint64_t seed = 0;
  std::optional<AdCreatives> adCreatives;  // none: the content folder's, else built-in ones
};

// The services' command-line options as typed: --data-dir, --remote-config-url URL,
// --ads fill=F,latency=S,show-fail=F and --seed N.
struct ServicesArguments {
  std::filesystem::path dataDir;
  std::string remoteConfigUrl;
  std::string ads;
  std::uint64_t seed = 0;
};
// Checks the arguments; a one-line failure naming the option when one is wrong.
Result<ServicesOptions> MakeServicesOptions(const ServicesArguments& arguments);

class Services {
 public:
  // Replaces the services with ones made from `options` (the old ones are shut down first).
  static void Configure(ServicesOptions options);
  static RemoteConfigClient& RemoteConfig();
  static AnalyticsClient& Analytics();
  static HouseAdNetwork& Ads();
  // Writes out pending analytics, cancels a fetch under way and drops the services, with the
  // callbacks still queued on MainThreadQueue::Main(). Called once the frame loop has stopped.
  static void Shutdown();

  static constexpr const char* kAnalyticsFile = "analytics.jsonl";
  static constexpr const char* kRemoteConfigFile = "remote_config.json";
  static constexpr const char* kAdCreativesFile = "ads/HouseAdCreatives.json";
};

}  // namespace engine
