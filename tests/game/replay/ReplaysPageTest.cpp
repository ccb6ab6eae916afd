// The "Replays" page of the main menu over a folder of recordings: the list newest first with
// the best rides marked, the recordings of another version listed without the button, a
// recording played through the page's hook, the ghost's switch, and the way back.
#include <gtest/gtest.h>

#include "game/core/GameIdentity.h"
#include "game/core/LevelRecords.h"
#include "game/menus/MenuAutoplay.h"
#include "game/menus/MenuScenes.h"
#include "game/menus/MenuScript.h"
#include "game/menus/UI.h"
#include "game/replay/Ghost.h"
#include "game/replay/ReplayFiles.h"
#include "game/replay/ReplaysPage.h"
#include "tests/game/menus/MenuWorld.h"

namespace {

// Runs the real menu over a scratch folder. Tests write recordings into folder, open the page with
// taps, and read from played which files the page asked to play.
class ReplaysPageTest : public MenuWorld {
 protected:
  // The order matters: the scratch directory has to exist before the replay folder is derived from
  // it, and the page is installed before Begin starts the world that will show it.
  void SetUp() override {
    ScratchDirTest::SetUp();
    folder = game::ReplayFolder(dir_);
    std::filesystem::create_directories(folder);
    // Stands in for starting a ride: it notes the file name and reports success, so the test stays
    // in the menu.
    game::InstallReplaysPage(folder, [this](const std::filesystem::path& file) {
      played.push_back(file.filename().string());
      return true;
    });
    Begin();
  }
  void TearDown() override {
    // The installed hook captures this fixture, so the builder is cleared before the fixture is
    // gone.
    game::SetReplaysPageBuilder({});
    MenuWorld::TearDown();
  }

  // A recording of `level` (0-based) made at `at` seconds past 2026, of this game or another.
  std::string Record(int level, std::int64_t at, game::RideOutcome outcome, bool thisGame = true) {
    game::LevelRecording recording;
    recording.gameVersion = thisGame ? game::GameVersion() : "0.0.1";
    // The content hash is the game's own in both cases, so a recording with thisGame false differs
    // by its version alone.
    recording.contentHash = game::ContentHash();
    recording.level = level;
    recording.car = 1;
    recording.recordedAt = 1767225600 + at;
    recording.end.outcome = outcome;
    // Shown on the page as 1:18.35, that is 60 seconds plus 18.35.
    recording.end.timeSpent = 78.35;
    const std::filesystem::path file = game::NewRecordingPath(folder, recording.recordedAt, level);
    EXPECT_TRUE(game::SaveRecording(file, recording));
    return file.filename().string();
  }

  // Goes the way a player does, from the home scene through the Replays button, then runs one
  // frame before looking for the page. Recordings have to be written before this call to be
  // listed.
  game::ReplaysPage& Open() {
    Load(Velmora::Constants::HOME);
    Settle();
    EXPECT_TRUE(Tap("ReplaysBtn"));
    world->RunFrames(1);
    return *world->FindObjectOfType<game::ReplaysPage>();
  }
  std::filesystem::path folder;
  std::vector<std::string> played;
};

// The rides are made at seconds 10, 20 and 30, so the rows must appear in the reverse order of the
// calls: levels 5, 3 and 1. Levels are stored from 0 and shown from 1.
TEST_F(ReplaysPageTest, ListsTheRidesNewestFirstAndPlaysOne) {
  const std::string best = Record(0, 10, game::RideOutcome::Completed);
  const std::string failed = Record(2, 20, game::RideOutcome::Failed);
  Record(4, 30, game::RideOutcome::Left, /*thisGame=*/false);
  game::LevelRecords(world->Store()).Submit(0, 78.35, 5.0);
  // The trophy depends on this link from the level's record to a file name, so only the first ride
  // gets one.
  game::LevelRecords(world->Store()).SetReplay(0, best);

  game::ReplaysPage& page = Open();
  ASSERT_EQ(page.Entries().size(), 3u);
  struct Row {
    const char* level;
    const char* result;
    bool trophy;
    bool watch;
  };
  const Row rows[] = {{"LEVEL 05", "UNFINISHED", false, false},
                      {"LEVEL 03", "FAILED", false, true},
                      {"LEVEL 01", "COMPLETED", true, true}};
  for (int i = 0; i < 3; ++i) {
    const game::ReplaysPage::Row& row = page.rows[static_cast<std::size_t>(i)];
    EXPECT_EQ(row.level->text, rows[i].level) << i;
    EXPECT_EQ(row.result->text, rows[i].result) << i;
    EXPECT_EQ(row.time->text, "1:18.35") << i;
    EXPECT_EQ(row.taxi->text, "City Hatch") << i;
    EXPECT_EQ(engine::IsShown(row.trophy), rows[i].trophy) << i;
    EXPECT_EQ(engine::IsShown(row.watch), rows[i].watch) << i;
    // The unplayable mark takes the place of the watch button: a row shows exactly one of the two.
    EXPECT_EQ(engine::IsShown(row.unplayable), !rows[i].watch) << i;
  }
  // Three rides leave the fourth row unused and need no second page.
  EXPECT_FALSE(engine::IsShown(page.rows[3].root));
  EXPECT_FALSE(engine::IsShown(page.next));
  EXPECT_FALSE(engine::IsShown(page.empty));

  Settle();
  // The newest ride's row comes first but its button is hidden, being from another version, so the
  // tap reaches the second row.
  ASSERT_TRUE(Tap("WatchBtn"));  // the first button on the page: the failed ride's
  EXPECT_EQ(played, std::vector<std::string>{failed});

  // The ghost's switch, kept in the store.
  EXPECT_TRUE(game::GhostEnabled(world->Store()));
  Settle();
  ASSERT_TRUE(Tap("GhostOnBtn"));
  EXPECT_FALSE(game::GhostEnabled(world->Store()));
  EXPECT_TRUE(Shown("GhostOffBtn"));

  Settle();
  ASSERT_TRUE(Tap("backBtn"));
  EXPECT_TRUE(engine::IsShown(UI::Instance()->Menu));
  EXPECT_FALSE(Shown(game::kReplaysPageName));
}

// The page is opened empty first and the rides are written only after leaving it, so the second
// visit must read the folder again.
TEST_F(ReplaysPageTest, ManyRidesComeFiveToAPageAndNoneSaySo) {
  game::ReplaysPage& empty = Open();
  EXPECT_TRUE(engine::IsShown(empty.empty));
  EXPECT_FALSE(engine::IsShown(empty.rows[0].root));
  Settle();
  ASSERT_TRUE(Tap("backBtn"));

  // i serves as both level and second, so the highest level is the newest. Seven rides at five to
  // a page put levels 7 to 3 on the first page and 2 and 1 on the second.
  for (int i = 0; i < 7; ++i) Record(i, i, game::RideOutcome::Completed);
  Settle();
  ASSERT_TRUE(Tap("ReplaysBtn"));
  world->RunFrames(1);
  game::ReplaysPage& page = *world->FindObjectOfType<game::ReplaysPage>();
  EXPECT_EQ(page.pageNumber->text, "1 / 2");
  EXPECT_TRUE(engine::IsShown(page.rows[4].root));
  Settle();
  ASSERT_TRUE(Tap("nextBtn"));
  EXPECT_EQ(page.pageNumber->text, "2 / 2");
  EXPECT_EQ(page.rows[0].level->text, "LEVEL 02");
  EXPECT_EQ(page.rows[1].level->text, "LEVEL 01");
  EXPECT_FALSE(engine::IsShown(page.rows[2].root));
  EXPECT_FALSE(engine::IsShown(page.next));
  EXPECT_TRUE(engine::IsShown(page.previous));
}

// The game's own player does not stay on the page: it goes back and plays on.
TEST_F(ReplaysPageTest, TheMenuPilotGoesBackFromThePage) {
  game::ReplaysPage& page = Open();
  MenuAutoplay& autoplay = AttachMenuAutoplay(*world);
  autoplay.pilot.quitWhenDone = false;
  // Ends as soon as the page closes; 240 frames is the limit, so a pilot that stays fails the
  // check below instead of hanging the test.
  for (int frame = 0; frame < 240 && page.GetObject().ActiveInHierarchy(); ++frame) world->Tick();
  EXPECT_FALSE(page.GetObject().ActiveInHierarchy());
  // Either screen will do, since the pilot may already have moved on from the menu to level
  // selection.
  EXPECT_TRUE(engine::IsShown(UI::Instance()->Menu) || engine::IsShown(UI::Instance()->LevelSelection));
}

}  // namespace
