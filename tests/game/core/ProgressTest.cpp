/*
 * Checks that the player's progress, the count of unlocked levels and the owned cars, passes
 * correctly between StaticDataHandler and the store. The level test runs a table of cases, each in
 * a new World whose store is filled before the handler is first asked for a value. The car test
 * opens a data store on the same directory twice, one World after the other, so what the second
 * World reads can come only from what the first one left there.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/SqliteStore.h"
#include "game/core/Constants.h"
#include "game/core/StaticDataHandler.h"
#include "GameFixture.h"

using Velmora::StaticDataHandler;

TEST(UnlockedLevelsTest, FinishingALevelOpensTheNextAndNeverClosesAny) {
  struct Case {
    const char* what;
    std::optional<int> stored;  // empty: absent
    int read;                   // what GetUnlockedLevels gives before the level is finished
    int selected;
    int expected;
  };
  const Case cases[] = {
      {"first start, level 1 done", {}, 1, 0, 2},
      {"level 1 again later", 2, 2, 0, 2},
      {"last level done", 15, 15, 14, 16},
      {"replay of an earlier level", 9, 9, 3, 9},
      {"index past the last level changes nothing", 15, 15, 15, 15},
      // Out of range: the first level is open all the same, and no count opens more than all.
      {"a count of 0", 0, 1, 0, 2},
      {"a negative count", -6, 1, 0, 2},
      {"a count past every level", 99, 16, 3, 16},
  };
  engine::log::SetQuiet(true);
  engine::log::SetCapture(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::World world;
    if (c.stored) world.Store().SetInt(Velmora::Constants::LEVELS_UNLOCKED, *c.stored);
    StaticDataHandler* data = StaticDataHandler::Instance();
    data->totalLevels = 15;  // a career of fifteen levels, as the managers set it from the level table
    // Empties the capture, so that the text taken below holds only what the two reads log.
    engine::log::TakeCaptured();
    EXPECT_EQ(data->GetUnlockedLevels(), c.read);
    // The second read has to give the same value without logging again, which the newline count
    // below checks.
    EXPECT_EQ(data->GetUnlockedLevels(), c.read);
    const std::string logged = engine::log::TakeCaptured();
    // A stored 99 reads as 16, so a warning is expected. A stored 15 reads as 15, and an absent
    // count is no error, so neither may warn.
    const bool outOfRange = c.stored && *c.stored != c.read;
    EXPECT_EQ(logged.find("LevelsUnlocked " + std::to_string(c.stored.value_or(1)) + " is outside 1 to 16") !=
                  std::string::npos,
              outOfRange)
        << logged;
    EXPECT_LE(std::count(logged.begin(), logged.end(), '\n'), 1) << "said once";
    // The selected level counts from 0: index 14 is the fifteenth level, and finishing it gives
    // 16, one more than totalLevels. Index 3 would give only 5, so a count of 9 stays.
    data->SelectedLevel = c.selected;
    data->SetUnlockedLevels();
    EXPECT_EQ(data->GetUnlockedLevels(), c.expected);
  }
  engine::log::SetCapture(false);
  engine::log::SetQuiet(false);
}

TEST(UnlockedCarsTest, OwnedCarSurvivesARestart) {
  // The process id keeps test processes that run side by side out of each other's directory.
  const auto dir = std::filesystem::temp_directory_path() / ("taxishift-cars-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  {
    // The inner scope ends this World, and the store it owns, before the same directory is opened
    // again below.
    engine::World world(std::make_unique<engine::VirtualClock>(), *engine::OpenDataStore(dir));
    StaticDataHandler* data = StaticDataHandler::Instance();
    EXPECT_EQ(data->GetUnlockedCar(1), 0);
    data->SetUnlockedCar(1);
  }
  engine::World world(std::make_unique<engine::VirtualClock>(), *engine::OpenDataStore(dir));
  EXPECT_EQ(StaticDataHandler::Instance()->GetUnlockedCar(1), 1);
  EXPECT_EQ(world.Store().GetInt("Car_1_Unlocked", 0), 1);
  std::filesystem::remove_all(dir);
}

class SceneLoadingTest : public GameFixture {};

TEST_F(SceneLoadingTest, SelectionsSurviveSceneChangesAndTheSequenceEndsWhenLoaded) {
  StaticDataHandler* data = StaticDataHandler::Instance();
  data->SelectedLevel = 4;
  engine::Object& caller = world.CreateObject("page");
  struct Page : engine::Component {};
  Page& page = caller.AddComponent<Page>();
  world.KeepAlive(caller);
  page.StartSequence(data->LoadYourAsyncScene(Velmora::Constants::GAME_SCENE), "load");
  EXPECT_TRUE(page.IsSequenceRunning("load"));
  world.RunFrames(5);
  EXPECT_EQ(world.ActiveSceneName(), "GameScene");
  EXPECT_FALSE(page.IsSequenceRunning("load"));
  EXPECT_EQ(StaticDataHandler::Instance(), data);
  EXPECT_EQ(data->SelectedLevel, 4);
}

TEST_F(SceneLoadingTest, UnknownSceneLoadsNothing) {
  engine::Object& caller = world.CreateObject("page");
  struct Page : engine::Component {};
  Page& page = caller.AddComponent<Page>();
  page.StartSequence(StaticDataHandler::Instance()->LoadYourAsyncScene("Nowhere"));
  world.RunFrames(5);
  EXPECT_EQ(world.ActiveSceneName(), game::kStartupScene);
}
