// The taxishift executable: reads the command line, opens the store, configures the services,
// registers the scenes and runs the main loop, headless on the virtual clock or in a window on
// the wall clock.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>

#include "app/Options.h"
#include "engine/core/Log.h"
#include "engine/core/StopSignals.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/platform/ArgumentNumbers.h"
#include "engine/platform/RunWindowed.h"
#include "engine/platform/diagnostics/FrameStats.h"
#include "engine/services/Services.h"
#include "engine/services/ads/AdCreatives.h"
#include "engine/services/common/Content.h"
#include "engine/services/common/Reachability.h"
#include "engine/services/http/HttpClient.h"
#include "engine/services/localization/Localization.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/SqliteStore.h"
#include "game/ads/GoogleMobileAdsSettings.h"
#include "game/core/GameIdentity.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/freedrive/FreeDrive.h"
#include "game/graphics/GraphicsPresets.h"
#include "game/remote/RemoteConfigCommand.h"
#include "game/menus/Garage.h"
#include "game/menus/ScreenTour.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/LevelLaunch.h"
#include "game/replay/LevelRecorder.h"
#include "game/replay/ReplayCommand.h"
#include "game/replay/ReplayFiles.h"
#include "game/replay/ReplayViewer.h"
#include "game/replay/ReplaysPage.h"
#include "game/session/SessionContent.h"
#include "tools/gallery/Gallery.h"

namespace {

// One line on stderr; the exit status is 2 for bad input and 1 when the game cannot run here.
int Refuse(const std::string& message, int status = 2) {
  std::fprintf(stderr, "taxishift: %s\n", message.c_str());
  return status;
}

// Where the content is: --content-dir, else installed beside the executable, else the source
// tree of a build. Fails with the places looked in.
engine::Status ChooseContent(const std::filesystem::path& given, const char* argv0) {
  const std::string marker = engine::Localization::kDefaultTableFile;
  if (!given.empty()) {
    if (!engine::FindContentRoot({given}, marker)) {
      return engine::Fail("--content-dir: " + given.string() + " holds no game content (no " + marker + ")");
    }
    engine::SetContentRoot(given);
    return engine::Ok();
  }
  const std::filesystem::path installed = engine::ExecutableDirectory(argv0) / TAXISHIFT_INSTALLED_CONTENT;
  const std::optional<std::filesystem::path> found =
      engine::FindContentRoot({installed, engine::SourceContentRoot()}, marker);
  if (!found) {
    return engine::Fail("the game's content is missing (looked in " + installed.lexically_normal().string() + " and " +
                        engine::SourceContentRoot().string() + "); reinstall the game or give --content-dir DIR");
  }
  engine::SetContentRoot(*found);
  return engine::Ok();
}

// Every content file is checked before the first frame, whatever runs, so that a broken or
// useless file stops the start with its name and field rather than a blank scene, before
// anything of the data directory is touched. The house-ad creatives and the terms table read
// here are handed on to the services.
struct CheckedContent {
  engine::AdCreatives creatives;
  engine::LocalizationTable terms;
};
engine::Result<CheckedContent> CheckContent(const app::Options& options) {
  engine::Result<engine::AdCreatives> creatives =
      engine::AdCreatives::Load(engine::ContentPath(engine::Services::kAdCreativesFile));
  if (!creatives) return creatives.TakeFailure();
  engine::Result<engine::LocalizationTable> terms =
      engine::LocalizationTable::Load(engine::ContentPath(engine::Localization::kDefaultTableFile));
  if (!terms) return terms.TakeFailure();
  if (const auto adSettings =
          Velmora::Ads::GoogleMobileAdsSettings::Load(Velmora::Ads::GoogleMobileAdsSettings::ResourcePath());
      !adSettings) {
    return adSettings.TakeFailure();
  }
  // The city, the car models and the levels, read once and kept for the scenes.
  const engine::Result<const SessionContent*> session = SessionContent::Get();
  if (!session) return session.TakeFailure();
  if (const engine::Result<game::Garage> garage = game::LoadGarage(); !garage) return garage.TakeFailure();
  const std::size_t levelCount = (*session)->levels.levels.size();
  if (options.level && static_cast<std::size_t>(*options.level) > levelCount) {
    return engine::Fail("--level: " + std::to_string(*options.level) + " is not a level; the levels are 1 to " +
                        std::to_string(levelCount));
  }
  if (options.car && static_cast<std::size_t>(*options.car) >= (*session)->cars.size()) {
    return engine::Fail("--car: " + std::to_string(*options.car) + " is not a car; the cars are 0 to " +
                        std::to_string((*session)->cars.size() - 1));
  }
  return CheckedContent{std::move(*creatives), std::move(*terms)};
}

// The store's options. For tests, TAXISHIFT_KILL_AT_STORE_WRITE=N stops the game with SIGKILL
// just before the N-th change reaches the store's file (counted from 1), as a kill -9 or a power
// cut there would.
engine::Result<engine::StoreOptions> StoreOptionsFromEnvironment() {
  static constexpr const char* kKillAt = "TAXISHIFT_KILL_AT_STORE_WRITE";
  engine::StoreOptions options;
  const char* text = std::getenv(kKillAt);
  if (text == nullptr) return options;
  const engine::Result<std::uint64_t> killAt = engine::ParseWholeArgument(text, 1, 1000000);
  if (!killAt) return engine::Fail(std::string(kKillAt) + ": " + killAt.Error());
  options.beforeEachWrite = [left = *killAt]() mutable {
    if (--left == 0) ::raise(SIGKILL);
  };
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  engine::Application::SetInfo(game::GameIdentity());
  engine::SetUserAgent(game::GameUserAgent());
  const engine::Result<std::optional<app::Options>> parsed = app::ParseOptions(argc, argv);
  if (!parsed) return Refuse(parsed.Error());
  if (!parsed->has_value()) return 0;  // --help or --version
  const app::Options& options = **parsed;
  if (const engine::Status content = ChooseContent(options.contentDir, argv[0]); !content) {
    return Refuse(content.Error(), options.contentDir.empty() ? 1 : 2);
  }
  if (!options.logFile.empty()) {
    if (const engine::Status opened = engine::log::OpenFile(options.logFile); !opened) return Refuse(opened.Error());
  }
  engine::Reachability::SetOffline(options.offline);
  engine::Application::SetHeadless(options.headless);

  if (options.remoteConfigCommand) {
    return RunRemoteConfigCommand({options.remoteConfigUrl, options.dataDir, options.offline}, std::cout, std::cerr);
  }
  // A replay keeps nothing in the data directory: it runs on a copy of the recorded store, and
  // the recorded language is not made the player's. The file is checked before anything else.
  const std::filesystem::path& replayFile = !options.verifyFile.empty() ? options.verifyFile : options.replayFile;
  if (!replayFile.empty()) {
    engine::Result<game::LevelRecording> recording = game::LoadPlayableRecording(replayFile);
    if (!recording) return Refuse(recording.Error());
    engine::Result<CheckedContent> checked = CheckContent(options);
    if (!checked) return Refuse(checked.Error());
    engine::Localization::Main().Configure(std::move(checked->terms), {});
    auto shared = std::make_shared<const game::LevelRecording>(std::move(*recording));
    if (!options.verifyFile.empty() || options.headless) return game::VerifyAndReport(shared, std::cout, std::cerr);
    return game::RunReplayWindow(shared, options.window, std::cerr);
  }

  if (!options.autoplayRecord.empty()) {
    // Checked before the run, not found out after a long one.
    std::ofstream record(options.autoplayRecord, std::ios::app);
    if (!record) return Refuse("--autoplay-record: cannot write to " + options.autoplayRecord.string());
  }
  engine::Result<CheckedContent> content = CheckContent(options);
  if (!content) return Refuse(content.Error());

  // Two copies of the game would overwrite each other's progress: the second one stops here,
  // before it touches anything in the data directory. The lock is held until main returns.
  const engine::Result<engine::DataDirLock> dataLock = engine::DataDirLock::Take(options.dataDir);
  if (!dataLock) return Refuse(dataLock.Error(), 1);
  const engine::Result<engine::StoreOptions> storeOptions = StoreOptionsFromEnvironment();
  if (!storeOptions) return Refuse(storeOptions.Error());
  engine::Result<std::unique_ptr<engine::KeyValueStore>> store = engine::OpenDataStore(options.dataDir, *storeOptions);
  if (!store) return Refuse(store.Error(), 1);
  // A data directory that cannot be used has been reported by the store, which then keeps
  // progress in memory; nothing else is kept there either.
  const std::filesystem::path dataDir =
      engine::PrepareDataDirectory(options.dataDir) ? options.dataDir : std::filesystem::path();

  engine::Result<engine::ServicesOptions> services =
      engine::MakeServicesOptions({dataDir, options.remoteConfigUrl, options.ads, options.seed});
  if (!services) return Refuse(services.Error());
  services->adCreatives = std::move(content->creatives);
  engine::Services::Configure(std::move(*services));
  // The chosen language is kept in the data directory.
  engine::Localization::Main().Configure(std::move(content->terms), {.dataDir = dataDir});
  engine::log::Info("content from ", engine::ContentRoot().string());

  engine::World world(std::make_unique<engine::VirtualClock>(), std::move(*store));
  game::AddServiceSystems(world);
  // Every level played is recorded to DATA/replays.
  game::LevelRecorder* recorder = nullptr;
  if (options.mode == app::Options::Mode::Game) {
    recorder = &game::LevelRecorder::Attach(
        world, {.folder = dataDir.empty() ? std::filesystem::path() : game::ReplayFolder(dataDir),
                .autoplay = options.autoplay});
    // The Replays page plays a recording in a playback window of its own, beside the game.
    if (!dataDir.empty()) {
      std::vector<std::string> arguments = {
          "--content-dir", engine::ContentRoot().string(), "--window",
          std::to_string(options.window.size.x) + "x" + std::to_string(options.window.size.y)};
      if (options.window.fullscreen) arguments.emplace_back("--fullscreen");
      game::InstallReplaysPage(game::ReplayFolder(dataDir), [arguments](const std::filesystem::path& file) {
        std::vector<std::string> replay = arguments;
        replay.insert(replay.end(), {"--replay", file.string()});
        return engine::Application::StartCopy(replay);
      });
    }
  }
  const app::Options::Mode mode = options.mode;
  const bool headless = options.headless;
  const auto seed = static_cast<unsigned>(options.seed);
  const std::string showScreen = options.showScreen;
  const std::optional<int> level = options.level;
  const int car = options.car.value_or(0);
  AutoPlayer* autoplayer = nullptr;
  const SkillProfile skill = options.autoplaySkill.empty() ? ExpertProfile() : *FindSkillProfile(options.autoplaySkill);
  const std::string record = options.autoplayRecord.string();
  auto start = [mode, headless, seed, level, car, autoplay = options.autoplay, &autoplayer, showScreen, skill,
                record](engine::World& w) {
    switch (mode) {
      case app::Options::Mode::Gallery: gallery::LoadGallery(w); break;
      case app::Options::Mode::Sandbox: {
        // The city and the cars as the start read and checked them.
        const SessionContent& checked = **SessionContent::Get();
        game::RegisterFreeDriveScene(
            w, {.autopilot = headless, .seed = seed == 0 ? 1u : seed, .city = checked.city, .cars = checked.cars});
        w.LoadScene(game::kFreeDriveScene);
        break;
      }
      case app::Options::Mode::Game:
        game::RegisterGameScenes(w);
        if (autoplay) {
          autoplayer = &AttachAutoPlayer(w);
          autoplayer->SetSkill(skill, seed);
          autoplayer->recordFile = record;
        }
        if (level) {
          game::RegisterLevelLaunch(w, *level - 1, car);
          w.LoadScene(game::kLevelLaunchScene);
        } else {
          w.LoadScene(game::kStartupScene);
          if (!showScreen.empty()) game::StartScreenTour(w, showScreen);
        }
        break;
    }
  };

  // A stop signal ends the run as the window's close does, headless too.
  const engine::QuitOnStopSignals stopSignals(world);
  int status = 0;
  if (headless) {
    world.Profile().keepHistory = options.window.frameStats;
    start(world);
    const double gameStart = world.Time();
    const auto wallStart = std::chrono::steady_clock::now();
    if (options.runFor) {
      world.RunFor(*options.runFor);
    } else {
      while (!world.QuitRequested()) world.Tick();
    }
    if (options.window.frameStats) {
      const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
      std::printf("%s\n", engine::HeadlessStatsLine(world.Time() - gameStart, wall, world.Profile()).c_str());
    }
  } else {
    if (options.quality) world.Store().SetString(game::kGraphicsKey, std::string(game::PresetName(*options.quality)));
    game::UseStoredPreset(world);
    status = engine::RunWindowed(world, options.window, start);
  }
  // An autoplay run reports its result in the exit status: 0 when the level was completed.
  if (autoplayer != nullptr && status == 0 && autoplayer->GetOutcome() != AutoplayHands::Outcome::Completed) status = 1;
  if (recorder != nullptr) recorder->Finish();
  if (const int signal = engine::QuitOnStopSignals::Received(); signal != 0) {
    engine::log::Info("stopping on ",
                      sigabbrev_np(signal) != nullptr ? std::string("SIG") + sigabbrev_np(signal) : "a signal");
  }
  engine::log::Info("stopped after ", world.Time(), " s of game time, ", world.FrameCount(), " frames");
  engine::Services::Shutdown();
  return status;
}
