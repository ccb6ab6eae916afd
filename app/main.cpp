// The taxishift executable: reads the command line, opens the store, configures the services,
// registers the scenes and runs the main loop, headless on the virtual clock or in a window on
// the wall clock.
#include <cstdio>
#include <iostream>

#include "app/Options.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/services/Services.h"
#include "engine/services/ads/AdViewSystem.h"
#include "engine/services/common/MainThreadQueueSystem.h"
#include "engine/services/common/Reachability.h"
#include "engine/store/SqliteStore.h"
#include "game/ads/GoogleMobileAdsSettings.h"
#include "game/remote/RemoteConfigCommand.h"
#include "game/scenes/GameScenes.h"

namespace {

// Content the game cannot run without is checked before the first frame, so a broken file is
// reported at once with its name and field.
bool CheckContent() {
  std::string error;
  if (!Velmora::Ads::GoogleMobileAdsSettings::Load(Velmora::Ads::GoogleMobileAdsSettings::ResourcePath(), &error)) {
    std::fprintf(stderr, "taxishift: %s\n", error.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int exitCode = 0;
  const std::optional<app::Options> options = app::ParseOptions(argc, argv, exitCode);
  if (!options) return exitCode;
  if (!options->logFile.empty() && !engine::log::OpenFile(options->logFile)) return 2;
  engine::Reachability::SetOffline(options->offline);
  engine::Application::SetHeadless(options->headless);

  if (options->remoteConfigCommand) {
    return RunRemoteConfigCommand({options->remoteConfigUrl, options->dataDir, options->offline}, std::cout, std::cerr);
  }

  std::string error;
  const auto services =
      engine::MakeServicesOptions({options->dataDir, options->remoteConfigUrl, options->ads, options->seed}, &error);
  if (!services || !engine::Services::Configure(*services, &error)) {
    std::fprintf(stderr, "taxishift: %s\n", error.c_str());
    return 2;
  }
  if (!CheckContent()) return 2;

  if (!options->headless) {
    std::fprintf(stderr, "taxishift: the window is not available in this build yet; run with --headless\n");
    return 1;
  }

  engine::World world(std::make_unique<engine::VirtualClock>(), engine::OpenDataStore(options->dataDir));
  world.AddSystem(std::make_unique<engine::MainThreadQueueSystem>());
  world.AddSystem(std::make_unique<engine::AdViewSystem>(engine::Services::Ads()));
  game::RegisterGameScenes(world);
  world.LoadScene(game::kStartupScene);

  if (options->runFor) {
    world.RunFor(*options->runFor);
  } else {
    while (!world.QuitRequested()) world.Tick();
  }
  engine::log::Info("stopped after ", world.Time(), " s of game time, ", world.FrameCount(), " frames");
  engine::Services::Shutdown();
  return 0;
}
