#pragma once
// A world whose frames drain the main-thread queue, with the platform services configured on
// a fresh data folder. Shared by the game's remote configuration and ads tests.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/Services.h"
#include "engine/services/analytics/AnalyticsClient.h"
#include "engine/services/common/MainThreadQueueSystem.h"
#include "engine/services/common/Reachability.h"
#include "game/remote/FirebaseManager.h"

namespace testing_support {

// Sets remote values over the defaults, as a fetched answer would.
inline void SetRemoteValues(const std::vector<std::pair<std::string, std::string>>& values) {
  auto defaults = FirebaseManager::DefaultValues();
  for (const auto& [key, value] : values) {
    for (auto& entry : defaults) {
      if (entry.first == key) entry.second = value;
    }
  }
  engine::Services::RemoteConfig().SetDefaults(defaults);
}

class ServicesWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    // A parameterised test's name holds a '/'.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '-');
    dataDir = std::filesystem::temp_directory_path() / ("taxishift-game-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    engine::log::SetQuiet(true);
    engine::log::SetCapture(true);
    engine::Reachability::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  }

  void TearDown() override {
    world.reset();
    engine::Services::Shutdown();
    engine::Reachability::SetOverride(std::nullopt);
    engine::Reachability::SetOffline(false);
    engine::log::SetCapture(false);
    engine::log::SetQuiet(false);
    std::filesystem::remove_all(dataDir);
  }

  void SetRemote(const std::vector<std::pair<std::string, std::string>>& values) { SetRemoteValues(values); }

  // Configures the services and starts the world.
  void Start(engine::ServicesOptions options = {}) {
    options.dataDir = dataDir;
    engine::Services::Configure(std::move(options));
    world = std::make_unique<engine::World>();
    world->MakeCurrent();
    world->AddSystem(std::make_unique<engine::MainThreadQueueSystem>());
  }

  // Steps frames until `done` holds (the network works in real time, so frames also wait a
  // little); fails the test when it never does.
  void RunUntil(const std::function<bool()>& done, int maxFrames = 20000) {
    for (int frame = 0; frame < maxFrames; ++frame) {
      if (done()) return;
      world->Tick();
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    FAIL() << "the condition never held";
  }

  // The analytics lines written so far, parsed.
  std::vector<nlohmann::json> AnalyticsLines() {
    engine::Services::Analytics().Flush();
    std::vector<nlohmann::json> lines;
    std::ifstream in(dataDir / engine::Services::kAnalyticsFile);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }

  std::filesystem::path dataDir;
  std::unique_ptr<engine::World> world;
};

}  // namespace testing_support
