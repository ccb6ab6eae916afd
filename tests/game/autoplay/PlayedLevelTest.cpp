// A whole level played by the autoplay in the game's own scenes, from the level launch to the
// menu the complete page leads to, and the analytics lines it leaves in analytics.jsonl.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/autoplay/AutoPlayer.h"
#include "game/core/Constants.h"
#include "game/scenes/LevelLaunch.h"
#include "tests/game/overlays/GameWorld.h"

namespace {

class PlayedLevelTest : public testing_support::GameWorld {};

TEST_F(PlayedLevelTest, TheFirstLevelFromLaunchToTheMenuReportsItsStartAndCompletion) {
  StartGame({.latencySeconds = 0.5}, /*offline=*/true);
  game::RegisterLevelLaunch(*world, 0, 0);
  world->LoadScene(game::kLevelLaunchScene);
  AutoPlayer& player = AttachAutoPlayer(*world);
  player.quitWhenDone = false;
  for (int frame = 0; frame < 60 * 400 && !player.Finished(); ++frame) world->Tick();
  ASSERT_TRUE(player.Finished());
  EXPECT_EQ(player.GetOutcome(), AutoPlayer::Outcome::Completed);
  EXPECT_EQ(world->ActiveSceneName(), Velmora::Constants::HOME) << "next, with the direct next level off";
  EXPECT_EQ(player.Pages().Completed(), 1);
  EXPECT_EQ(world->Store().GetInt(Velmora::Constants::LEVELS_UNLOCKED, 1), 2);

  std::vector<std::string> levelEvents;
  for (const auto& line : AnalyticsLines()) {
    const std::string name = line["name"];
    if (name.rfind("level_", 0) != 0) continue;
    levelEvents.push_back(name + " " + std::string(line["params"]["level"]));
    EXPECT_EQ(line["params"].size(), 1u) << name;
    EXPECT_EQ(std::string(line["time"]).back(), 'Z') << "UTC time";
  }
  EXPECT_EQ(levelEvents, (std::vector<std::string>{"level_start Level_0", "level_complete Level_0"}));
}

}  // namespace
