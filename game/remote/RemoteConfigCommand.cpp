#include "game/remote/RemoteConfigCommand.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <ostream>
#include <thread>

#include "engine/core/Directory.h"
#include "engine/core/World.h"
#include "engine/services/Services.h"
#include "engine/services/common/MainThreadQueueSystem.h"
#include "engine/services/common/Reachability.h"
#include "engine/services/remote/RemoteConfigClient.h"
#include "game/remote/FirebaseManager.h"

int RunRemoteConfigCommand(const RemoteConfigCommandOptions& options, std::ostream& out, std::ostream& err) {
  const char* const prefix = "taxishift remote-config: ";
  engine::ServicesArguments arguments;
  arguments.dataDir = options.dataDir;
  arguments.remoteConfigUrl = options.remoteConfigUrl;
  const engine::Result<engine::ServicesOptions> services = engine::MakeServicesOptions(arguments);
  if (!services) {
    err << prefix << services.Error() << "\n";
    return 2;
  }
  if (!options.dataDir.empty()) {
    if (const engine::Status made = engine::CreatePrivateDirectory(options.dataDir); !made) {
      err << prefix << "--data-dir: cannot create " << options.dataDir.string() << ": " << made.Error() << "\n";
      return 2;
    }
  }
  engine::Services::Configure(std::move(*services));
  const bool wasOffline = engine::Reachability::Offline();
  engine::Reachability::SetOffline(options.offline);

  nlohmann::ordered_json values = nlohmann::ordered_json::object();
  bool finished = false;
  {
    // On the wall clock: the command waits for the fetch in real time, frames need not.
    engine::World world(std::make_unique<engine::WallClock>());
    world.MakeCurrent();
    world.AddSystem(std::make_unique<engine::MainThreadQueueSystem>());
    FirebaseManager& manager = world.CreateObject("FirebaseManager").AddComponent<FirebaseManager>();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(options.timeoutSeconds);
    while (!(finished = manager.IsStartupDone()) && std::chrono::steady_clock::now() < deadline) {
      world.Tick();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    world.RunFrames(3);  // the main-thread continuations of the fetch
    for (const auto& [key, fallback] : FirebaseManager::DefaultValues()) values[key] = manager.GetFirebaseValue(key);
  }

  const engine::ConfigInfo info = engine::Services::RemoteConfig().Info();
  if (!finished) {
    err << prefix << "the fetch did not end within " << options.timeoutSeconds << " s; showing the values in force\n";
  } else if (!engine::Reachability::IsReachable()) {
    err << prefix << "no network connection" << (options.offline ? " (--offline)" : "")
        << "; showing the values in force\n";
  } else if (info.lastFetchStatus == engine::LastFetchStatus::Failure) {
    err << prefix << "fetch failed: " << info.failureDetail << "; showing the values in force\n";
  }
  out << values.dump(2) << "\n";
  engine::Services::Shutdown();
  engine::Reachability::SetOffline(wasOffline);
  return 0;
}
