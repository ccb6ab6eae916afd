// The game's actions on keys and pad buttons: stored choices over the defaults, rebinding with
// its refusals, the reset, and what the input system is left bound to.
#include <gtest/gtest.h>

#include "engine/core/KeyValueStore.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/store/SqliteStore.h"
#include "game/core/GameControls.h"
#include "tests/support/ScratchDirTest.h"

namespace {

using game::ControlBindings;
using game::ControlSlot;
using Kind = ControlBindings::Outcome::Kind;

// The lookup result is dereferenced unchecked, so the id must be one that FindControlAction knows.
// It returns the action itself and not a copy, because the rebinding test compares addresses.
const game::ControlAction& Action(const char* id) { return *game::FindControlAction(id); }

// gtest builds a new fixture for each test, so a choice stored by one test is not there for the
// next. The restart test leaves this store alone and opens one on disk in dir_ instead.
class GameControlsTest : public ScratchDirTest {
 protected:
  engine::MemoryStore memory;
  engine::KeyValueStore& store = memory;
};

// Walks every slot of every action. UserOf is given the slot the control was read from and must
// not count that slot as a user, or each default would collide with itself.
TEST_F(GameControlsTest, DefaultsGiveEveryControlToOneActionOnly) {
  const ControlBindings bindings = ControlBindings::Load(store);
  for (const game::ControlAction& action : game::ControlActions()) {
    for (ControlSlot slot : game::kControlSlots) {
      const std::string& control = bindings.Get(action, slot);
      if (control.empty()) continue;
      EXPECT_TRUE(game::FitsSlot(slot, control)) << action.id << " " << control;
      EXPECT_EQ(bindings.UserOf(control, action, slot), nullptr)
          << control << " is " << action.id << "'s and another's";
    }
  }
}

// A stored control that does not fit its slot is passed over for the default, and the log must
// then name its key. A fitting one must load without its key being logged.
TEST_F(GameControlsTest, StoredChoicesThatFitTheirSlotReplaceTheDefaults) {
  struct Case {
    const char* key;
    const char* stored;
    const char* action;
    ControlSlot slot;
    const char* expected;  // what the slot holds after loading
    bool warned;
  };
  const Case cases[] = {
      {"Control_Horn_Key1", "Key:J", "Horn", ControlSlot::Key1, "Key:J", false},
      {"Control_Gas_Pad", "Pad:A", "Gas", ControlSlot::Pad, "Pad:A", false},
      {"Control_Pause_Key2", "Key:F1", "Pause", ControlSlot::Key2, "Key:F1", false},
      {"Control_Brake_Key1", "Pad:B", "Brake", ControlSlot::Key1, "Key:S", true},              // a pad button for a key
      {"Control_Brake_Pad", "Key:B", "Brake", ControlSlot::Pad, "PadAxis:TriggerLeft", true},  // a key for the pad
      {"Control_Engine_Pad", "Pad:Turbo", "Engine", ControlSlot::Pad, "Pad:RightShoulder", true},
      {"Control_Engine_Key1", "Key:", "Engine", ControlSlot::Key1, "Key:E", true},
      {"Control_SteerLeft_Pad", "PadAxis:LeftX", "SteerLeft", ControlSlot::Pad, "Pad:DPadLeft", true},  // a stick
  };
  for (const Case& c : cases) {
    // A store per case keeps the choices apart: each load sees one stored key and defaults for
    // everything else.
    engine::MemoryStore fresh;
    fresh.SetString(c.key, c.stored);
    // Throws away what was logged so far, so that the text taken after Load holds only the
    // messages of this case.
    engine::log::TakeCaptured();
    const ControlBindings bindings = ControlBindings::Load(fresh);
    EXPECT_EQ(bindings.Get(Action(c.action), c.slot), c.expected) << c.key;
    const std::string log = engine::log::TakeCaptured();
    EXPECT_EQ(log.find(c.key) != std::string::npos, c.warned) << c.key << ": " << log;
  }
}

// The cases share one set of bindings and depend on their order: the first puts Key:J on Horn's
// second slot, which is why the third finds the same key taken by Horn itself.
TEST_F(GameControlsTest, RebindingRefusesWhatDoesNotFitOrIsTaken) {
  ControlBindings bindings = ControlBindings::Load(store);
  struct Case {
    const char* action;
    ControlSlot slot;
    const char* control;
    Kind kind;
    const char* takenBy;
  };
  const Case cases[] = {
      {"Horn", ControlSlot::Key2, "Key:J", Kind::Bound, nullptr},
      {"Horn", ControlSlot::Key1, "Key:W", Kind::Taken, "Gas"},
      {"Horn", ControlSlot::Key1, "Key:J", Kind::Taken, "Horn"},   // its own other slot
      {"Horn", ControlSlot::Key1, "Key:H", Kind::Bound, nullptr},  // what the slot has already
      {"Gas", ControlSlot::Pad, "Pad:Start", Kind::Taken, "Pause"},
      {"Gas", ControlSlot::Pad, "Key:G", Kind::WrongKind, nullptr},
      {"Gas", ControlSlot::Key1, "PadAxis:TriggerLeft", Kind::WrongKind, nullptr},
      {"Gas", ControlSlot::Pad, "Pad:B", Kind::Bound, nullptr},
  };
  for (const Case& c : cases) {
    // Copied before the call, so that a refused rebind can be shown to leave the slot as it was.
    const std::string before = bindings.Get(Action(c.action), c.slot);
    const ControlBindings::Outcome outcome = bindings.Rebind(store, Action(c.action), c.slot, c.control);
    EXPECT_EQ(outcome.kind, c.kind) << c.action << " " << c.control;
    // Compares pointers: a refusal for a taken control must point at the very action that holds
    // it, and the other outcomes must leave the pointer null.
    EXPECT_EQ(outcome.taken, c.takenBy ? &Action(c.takenBy) : nullptr) << c.action << " " << c.control;
    EXPECT_EQ(bindings.Get(Action(c.action), c.slot), c.kind == Kind::Bound ? std::string(c.control) : before);
  }
  // Accepted choices are written to the store at once, under Control_, the action's id and the
  // slot. Gas's first key was only ever refused, so no entry may exist for it.
  EXPECT_EQ(store.GetString("Control_Horn_Key2"), "Key:J");
  EXPECT_EQ(store.GetString("Control_Gas_Pad"), "Pad:B");
  EXPECT_FALSE(store.HasKey("Control_Gas_Key1"));
}

TEST_F(GameControlsTest, ChoicesSurviveARestartUntilReset) {
  {
    // The inner scope closes the first store before the same directory is opened again, so Key:Tab
    // can only come back from what was written to disk.
    auto opened = engine::OpenDataStore(dir_);
    ASSERT_TRUE(opened) << opened.Error();
    ControlBindings bindings = ControlBindings::Load(**opened);
    ASSERT_EQ(bindings.Rebind(**opened, Action("Call"), ControlSlot::Key1, "Key:Tab").kind, Kind::Bound);
  }
  auto reopened = engine::OpenDataStore(dir_);
  ASSERT_TRUE(reopened) << reopened.Error();
  ControlBindings bindings = ControlBindings::Load(**reopened);
  EXPECT_EQ(bindings.Get(Action("Call"), ControlSlot::Key1), "Key:Tab");
  // Reset has to clear both places: the bindings in memory, checked first, and the stored choice,
  // checked by loading anew. If only the memory were reset, the second check would still read
  // Key:Tab.
  bindings.Reset(**reopened);
  EXPECT_EQ(bindings.Get(Action("Call"), ControlSlot::Key1), "Key:Q");
  EXPECT_EQ(ControlBindings::Load(**reopened).Get(Action("Call"), ControlSlot::Key1), "Key:Q");
}

// Applied, the choices drive the named inputs; the stick and the program's own controls stay.
TEST_F(GameControlsTest, AppliedChoicesDriveTheInputs) {
  engine::World world;
  engine::InputSystem& input = engine::InputSystem::Of(world);
  // Bound before the stored controls are applied, to show that applying them removes only the
  // actions' own keys and buttons and leaves this binding working.
  input.Bind("Gas", "Autoplay:Gas");
  ControlBindings bindings = ControlBindings::Load(store);
  // The rebinds reach the input system only through the store: ApplyStoredControls is handed the
  // store and never sees this bindings object.
  ASSERT_EQ(bindings.Rebind(store, Action("Gas"), ControlSlot::Key1, "Key:I").kind, Kind::Bound);
  ASSERT_EQ(bindings.Rebind(store, Action("SteerLeft"), ControlSlot::Key2, "Key:J").kind, Kind::Bound);
  game::ApplyStoredControls(input, store);
  game::ApplyStoredControls(input, store);  // twice binds nothing twice

  struct Case {
    const char* control;
    float value;
    const char* input;
    float expected;
  };
  const Case cases[] = {{"Key:I", 1, "Gas", 1},
                        {"Key:W", 1, "Gas", 0},
                        {"Key:Up", 1, "Gas", 1},
                        {"Autoplay:Gas", 1, "Gas", 1},
                        {"Key:J", 1, "Steer", -1},
                        {"Key:Left", 1, "Steer", 0},
                        {"PadAxis:LeftX", 0.5f, "Steer", 0.5f},
                        {"Key:E", 1, "Engine", 1},
                        {"Pad:A", 1, "Call", 1}};
  for (const Case& c : cases) {
    input.SetControl(c.control, c.value);
    world.Tick();
    EXPECT_FLOAT_EQ(input.Value(c.input), c.expected) << c.control;
    input.SetControl(c.control, 0.0f);
    world.Tick();
  }
}

}  // namespace
