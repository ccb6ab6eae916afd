// The taxishift executable: reads the command line, opens the store, registers the scenes and
// runs the main loop, headless on the virtual clock or in a window on the wall clock.
#include <cstdio>

#include "app/Options.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/services/common/MainThreadQueue.h"
#include "engine/services/common/Reachability.h"
#include "engine/store/SqliteStore.h"
#include "game/scenes/GameScenes.h"

namespace {

// Runs the work worker threads hand to the main thread, once per frame.
class MainThreadQueueSystem final : public engine::System {
 public:
  int Order() const override { return -100; }
  void BeginFrame(engine::World& world) override { engine::MainThreadQueue::Main().Drain(world.Time()); }
};

}  // namespace

int main(int argc, char** argv) {
  int exitCode = 0;
  const std::optional<app::Options> options = app::ParseOptions(argc, argv, exitCode);
  if (!options) return exitCode;
  if (!options->logFile.empty() && !engine::log::OpenFile(options->logFile)) return 2;
  engine::Reachability::SetOffline(options->offline);
  engine::Application::SetHeadless(options->headless);

  if (!options->headless) {
    std::fprintf(stderr, "taxishift: the window is not available in this build yet; run with --headless\n");
    return 1;
  }

  engine::World world(std::make_unique<engine::VirtualClock>(), engine::OpenDataStore(options->dataDir));
  world.AddSystem(std::make_unique<MainThreadQueueSystem>());
  game::RegisterGameScenes(world);
  world.LoadScene(game::kStartupScene);

  if (options->runFor) {
    world.RunFor(*options->runFor);
  } else {
    while (!world.QuitRequested()) world.Tick();
  }
  engine::log::Info("stopped after ", world.Time(), " s of game time, ", world.FrameCount(), " frames");
  return 0;
}
