/*
 * Holds the one set of platform services and makes each when it is first asked for. Command-line
 * arguments are checked into options, Configure stores those, and the accessors build their
 * service from what is stored. Shutdown drops the services and puts the options back to their
 * defaults. A reference got from an accessor therefore lasts only until the next Shutdown or
 * Configure.
 */
#include "engine/services/Services.h"

#include <memory>
#include <optional>

#include "engine/core/Log.h"
#include "engine/services/ads/HouseAdNetwork.h"
#include "engine/services/common/Content.h"
#include "engine/services/analytics/AnalyticsClient.h"
#include "engine/services/remote/RemoteConfigClient.h"

namespace engine {
namespace {

// An empty pointer means the service has not been asked for yet. The creatives stand apart from
// the options because they can come from Configure or be loaded later by Ads.
struct Registry {
  ServicesOptions options;
  std::optional<AdCreatives> creatives;
  std::unique_ptr<RemoteConfigClient> remoteConfig;
  std::unique_ptr<AnalyticsClient> analytics;
  std::unique_ptr<HouseAdNetwork> ads;
};

// A local static is made on the first call, so services can be reached without depending on the
// order in which globals are initialised.
Registry& GetRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

// Empty texts skip their check: no URL means no endpoint, and no ads text keeps the default
// behaviour. The first wrong argument ends the check, its message led by the option's name.
Result<ServicesOptions> MakeServicesOptions(const ServicesArguments& arguments) {
  ServicesOptions options;
  options.dataDir = arguments.dataDir;
  options.seed = arguments.seed;
  if (!arguments.remoteConfigUrl.empty()) {
    if (const Status url = CheckHttpUrl(arguments.remoteConfigUrl); !url) {
      return Fail("--remote-config-url: " + url.Error());
    }
  }
  options.remoteConfigUrl = arguments.remoteConfigUrl;
  if (!arguments.ads.empty()) {
    const Result<AdNetworkBehaviour> behaviour = ParseAdNetworkBehaviour(arguments.ads);
    if (!behaviour) return Fail("--ads: " + behaviour.Error());
    options.ads = *behaviour;
  }
  return options;
}

void Services::Configure(ServicesOptions options) {
  // Has to come first: Shutdown clears the options and creatives, and would wipe the new ones if
  // they were stored before it.
  Shutdown();
  Registry& registry = GetRegistry();
  // Taken out before the options are moved as a whole. From here on the set to read is
  // registry.creatives, not the moved-from one left in the options.
  registry.creatives = std::move(options.adCreatives);
  registry.options = std::move(options);
}

RemoteConfigClient& Services::RemoteConfig() {
  Registry& registry = GetRegistry();
  if (!registry.remoteConfig) {
    RemoteConfigOptions options;
    options.url = registry.options.remoteConfigUrl;
    // Without a data folder the cache path stays empty, which is how the client is told to keep
    // nothing.
    if (!registry.options.dataDir.empty()) options.cacheFile = registry.options.dataDir / kRemoteConfigFile;
    registry.remoteConfig = std::make_unique<RemoteConfigClient>(std::move(options));
  }
  return *registry.remoteConfig;
}

AnalyticsClient& Services::Analytics() {
  Registry& registry = GetRegistry();
  if (!registry.analytics) {
    std::filesystem::path file;
    if (!registry.options.dataDir.empty()) file = registry.options.dataDir / kAnalyticsFile;
    registry.analytics = std::make_unique<AnalyticsClient>(std::move(file));
  }
  return *registry.analytics;
}

HouseAdNetwork& Services::Ads() {
  Registry& registry = GetRegistry();
  // The creatives are chosen in order: those given to Configure, then the content folder's file,
  // then the built-in set. The file is looked for only while there is no network, so it is not
  // read again on later calls.
  if (!registry.ads && !registry.creatives) {
    // The creatives of the content folder, when it is there.
    const auto file = ContentPath(kAdCreativesFile);
    std::error_code error;
    // With an error code, exists answers false instead of throwing, so a folder that cannot be
    // read counts as one without the file. Only a file that is there but fails to load is logged.
    if (std::filesystem::exists(file, error)) {
      Result<AdCreatives> loaded = AdCreatives::Load(file);
      if (loaded) {
        registry.creatives = std::move(*loaded);
      } else {
        log::Error("house ads: ", loaded.Error(), "; using the built-in creatives");
      }
    }
  }
  if (!registry.ads) {
    registry.ads = std::make_unique<HouseAdNetwork>(registry.options.ads, registry.options.seed,
                                                    registry.creatives ? *registry.creatives : AdCreatives::Fallback());
  }
  return *registry.ads;
}

void Services::Shutdown() {
  Registry& registry = GetRegistry();
  // Callbacks still queued belong to the services going away.
  MainThreadQueue::Main().Clear();
  registry.remoteConfig.reset();
  registry.analytics.reset();
  registry.ads.reset();
  // A service asked for after this is made anew from default options, as if nothing had been
  // configured.
  registry.options = ServicesOptions{};
  registry.creatives.reset();
}

}  // namespace engine
