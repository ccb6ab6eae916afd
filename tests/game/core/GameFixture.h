#pragma once
// A world with the run-long managers on a kept-alive object, as the start-up scene sets them up,
// and helpers to see what would be heard.
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/ui/UiInput.h"
#include "game/scenes/GameScenes.h"

class GameFixture : public ::testing::Test {
 protected:
  explicit GameFixture(std::unique_ptr<engine::KeyValueStore> store = std::make_unique<engine::MemoryStore>())
      : world(std::make_unique<engine::VirtualClock>(), std::move(store)) {
    game::RegisterGameScenes(world);
    world.LoadScene(game::kStartupScene);
    world.Tick();  // managers start
  }
  engine::RecordingAudioBackend& Heard() { return *world.GetSystem<engine::AudioSystem>().Recorder(); }
  engine::World world;
};
