#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <set>

#include "game/core/StaticDataHandler.h"
#include "game/menus/MenuOverlays.h"
#include "MenuWorld.h"
#include "tests/support/KeyPress.h"

using Velmora::Constants;

// The arrows (or the D-pad) reach every button of each screen from where the focus starts,
// and the focused button is the one shown ringed.
class KeyboardFocusTest : public MenuWorld {
 protected:
  engine::EventSystem& Events() { return *engine::ActiveEventSystem(*world); }

  // Every selectable the arrows lead to from the screen's default, by trying each direction
  // from each one found.
  std::set<engine::Object*> Walk() {
    engine::UiFocus& focus = input->Focus();
    focus.Move(engine::FocusDirection::Down);  // the first press shows the focus
    std::set<engine::Object*> seen;
    std::deque<engine::Object*> open;
    if (engine::Object* start = focus.Selected()) {
      seen.insert(start);
      open.push_back(start);
    }
    while (!open.empty()) {
      engine::Object* from = open.front();
      open.pop_front();
      for (auto direction : {engine::FocusDirection::Up, engine::FocusDirection::Down, engine::FocusDirection::Left,
                             engine::FocusDirection::Right}) {
        Events().selected = from;
        focus.Move(direction);
        engine::Object* to = focus.Selected();
        if (to != nullptr && seen.insert(to).second) open.push_back(to);
      }
    }
    EXPECT_TRUE(focus.Shown());
    return seen;
  }
  void ExpectAllReachable(const char* screen) {
    SCOPED_TRACE(screen);
    const std::vector<engine::Object*> reachable = input->Focus().Reachable();
    ASSERT_FALSE(reachable.empty());
    const std::set<engine::Object*> walked = Walk();
    for (engine::Object* object : reachable)
      EXPECT_TRUE(walked.count(object) == 1) << object->name << " cannot be reached";
  }
  void Press(const char* name) {
    Settle();
    ASSERT_TRUE(Tap(name)) << name;
    world->RunFor(2.0);  // past the pop-in and level selection's first second
  }
};

TEST_F(KeyboardFocusTest, EveryButtonOfEveryMenuScreenIsReachableWithTheArrows) {
  Load(Constants::HOME);
  world->RunFor(2.6);
  ExpectAllReachable("main menu");
  Press("SettingsBtn");
  ExpectAllReachable("settings");
  Press("backbtn");
  Press("ExitBtn");
  ExpectAllReachable("exit dialog");
  Press("NoBtn");
  world->Store().SetInt(Constants::LEVELS_UNLOCKED, 5);
  Press("Play");
  ExpectAllReachable("level selection");
  world->Store().SetInt(Velmora::StaticDataHandler::CarUnlockedKey(2), 1);
  Load(Constants::CarSelection);
  world->RunFor(1.8);
  ExpectAllReachable("car selection");
}

// Enter on the focused button acts as a tap on it.
TEST_F(KeyboardFocusTest, EnterPressesTheFocusedButton) {
  Load(Constants::HOME);
  world->RunFor(2.6);
  engine::UiFocus& focus = input->Focus();
  focus.Move(engine::FocusDirection::Down);
  ASSERT_NE(focus.Selected(), nullptr);
  Events().selected = world->Find("Play");
  ASSERT_TRUE(focus.Submit());
  world->RunFrames(1);
  EXPECT_TRUE(Shown("LevelSelection"));
}

// With the keys alone, each screen comes up with its default focused: one Return apiece goes
// from the main menu through level selection and the garage into the first level.
TEST_F(KeyboardFocusTest, OneReturnPerScreenFromTheMenuIntoTheFirstLevel) {
  auto pressReturn = [&] { testing_support::PressControl(*world, "Key:Return"); };
  Load(Constants::HOME);
  world->RunFor(2.6);
  pressReturn();
  ASSERT_TRUE(Shown("LevelSelection"));
  world->RunFor(1.5);  // the page frees its buttons after a second
  pressReturn();
  for (int frame = 0; frame < 600 && world->ActiveSceneName() != Constants::CarSelection; ++frame) world->Tick();
  ASSERT_EQ(world->ActiveSceneName(), Constants::CarSelection);
  world->RunFor(2.0);
  pressReturn();  // play: the first level's objective page
  world->RunFor(1.5);
  pressReturn();  // its continue
  for (int frame = 0; frame < 600 && world->ActiveSceneName() != Constants::GAME_SCENE; ++frame) world->Tick();
  EXPECT_EQ(world->ActiveSceneName(), Constants::GAME_SCENE);
}
