// The controls page of the settings: rebinding by pressing the new key or pad button, with the
// refusals it says, the reset, the way back, the choices kept over a restart, and the menu
// pilot passing through.
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "game/menus/ControlsPage.h"
#include "game/menus/MenuAutoplay.h"
#include "game/menus/UI.h"
#include "MenuWorld.h"
#include "tests/support/KeyPress.h"

using Velmora::Constants;

namespace {

class ControlsPageTest : public MenuWorld {
 protected:
  engine::InputSystem& Keys() { return engine::InputSystem::Of(*world); }
  void Press(const char* control) { testing_support::PressControl(*world, control); }
  void OpenControls() {
    Load(Constants::HOME);
    world->RunFor(2.6);
    ASSERT_TRUE(Tap("SettingsBtn"));
    Settle(1.0);
    ASSERT_TRUE(Tap("ControlsBtn"));
    Settle(1.0);
    ASSERT_TRUE(Shown("ControlsPage"));
  }
  ControlsPage& Page() { return *world->FindObjectOfType<ControlsPage>(); }
  const ControlsPage::Slot& SlotOf(const char* action, game::ControlSlot slot) {
    for (const ControlsPage::Slot& s : Page().slots) {
      if (std::string(s.action->id) == action && s.slot == slot) return s;
    }
    ADD_FAILURE() << "no slot for " << action;
    return Page().slots.front();
  }
  std::string Message() { return Page().message->text; }
  void TapSlot(const ControlsPage::Slot& slot) {
    const glm::vec2 centre = engine::ScreenRect(*slot.button, input->ScreenSize()).Center();
    ASSERT_TRUE(input->Tap({centre.x, input->ScreenSize().y - centre.y}));
    world->RunFrames(1);
  }
};

TEST_F(ControlsPageTest, ASlotTakesTheNextPressUnlessItDoesNotFitOrIsTaken) {
  OpenControls();
  struct Case {
    const char* action;
    game::ControlSlot slot;
    const char* pressed;
    const char* shown;    // the slot's label afterwards
    const char* message;  // what the page says
  };
  const Case cases[] = {
      {"Horn", game::ControlSlot::Key1, "Key:J", "J", "HORN is now on J."},
      {"Horn", game::ControlSlot::Key2, "Key:W", "\u2014", "W is already used for ACCELERATE."},
      {"Horn", game::ControlSlot::Pad, "Key:K", "Y", "Only a pad button can go there."},
      {"Horn", game::ControlSlot::Key2, "Pad:B", "\u2014", "Only a key of the keyboard can go there."},
      {"Horn", game::ControlSlot::Pad, "Pad:Start", "Y", "Start is already used for PAUSE."},
      {"Horn", game::ControlSlot::Pad, "Pad:B", "B", "HORN is now on B."},
      {"Pause", game::ControlSlot::Key1, "Key:Escape", "Esc", "PAUSE is now on Esc."},  // its own key again
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pressed);
    const ControlsPage::Slot& slot = SlotOf(c.action, c.slot);
    TapSlot(slot);
    EXPECT_TRUE(Page().Listening().has_value());
    Press(c.pressed);
    EXPECT_FALSE(Page().Listening().has_value());
    EXPECT_EQ(slot.label->text, c.shown);
    EXPECT_EQ(Message(), c.message);
    EXPECT_TRUE(Shown("ControlsPage")) << "the press binds; it does not act on the page";
    Settle();
  }
  // Bound at once: J sounds the horn, H no longer does.
  EXPECT_EQ(Keys().ControlsOf("Horn"), (std::vector<std::string>{"Key:J", "Pad:B"}));

  ASSERT_TRUE(Tap("ResetBtn"));
  EXPECT_EQ(SlotOf("Horn", game::ControlSlot::Key1).label->text, "H");
  EXPECT_EQ(Message(), "All controls are back to their defaults.");
  EXPECT_EQ(Keys().ControlsOf("Horn"), (std::vector<std::string>{"Key:H", "Pad:Y"}));
  Settle();
  ASSERT_TRUE(Tap("backbtn"));
  EXPECT_TRUE(Shown("Settings"));
  EXPECT_FALSE(Shown("ControlsPage"));
}

// With the keys alone: Return on the focused slot listens, and the next key binds without
// moving the focus or pressing anything.
TEST_F(ControlsPageTest, ReturnOnASlotListensForTheNextKey) {
  OpenControls();
  Press("Key:Down");  // after the pointer, the first key shows the focus on the first slot
  EXPECT_EQ(Keys().Ui().Focus().Selected(), SlotOf("Gas", game::ControlSlot::Key1).button.Get());
  Press("Key:Down");
  ASSERT_EQ(Keys().Ui().Focus().Selected(), SlotOf("Brake", game::ControlSlot::Key1).button.Get());
  Press("Key:Return");
  ASSERT_TRUE(Page().Listening().has_value());
  Press("Key:Up");  // the gas's other key: taken
  EXPECT_EQ(Message(), "\u2191 is already used for ACCELERATE.");
  EXPECT_EQ(Keys().Ui().Focus().Selected(), SlotOf("Brake", game::ControlSlot::Key1).button.Get())
      << "the press did not move it";
  Settle();
  Press("Key:Return");
  Press("Key:B");
  EXPECT_EQ(SlotOf("Brake", game::ControlSlot::Key1).label->text, "B");
  Settle();
  Press("Key:Escape");  // not listening now: back to the settings
  EXPECT_TRUE(Shown("Settings"));
}

TEST_F(ControlsPageTest, TheChoicesAreKeptOverARestart) {
  OpenControls();
  const ControlsPage::Slot& slot = SlotOf("Call", game::ControlSlot::Key1);
  TapSlot(slot);
  Press("Key:Tab");
  ASSERT_EQ(slot.label->text, "Tab");
  Restart();
  EXPECT_EQ(Keys().ControlsOf("Call"), (std::vector<std::string>{"Key:Tab", "Key:Return", "Pad:A"}));
}

TEST_F(ControlsPageTest, TheMenuPilotGoesBackThroughTheControlsPageAndTheSettings) {
  OpenControls();
  MenuAutoplay& player = AttachMenuAutoplay(*world);
  player.pilot.quitWhenDone = false;
  const double end = world->Time() + 30.0;
  while (Active() != Constants::CarSelection && world->Time() < end) world->Tick();
  EXPECT_EQ(Active(), Constants::CarSelection);
  EXPECT_FALSE(player.pilot.Done());
}

}  // namespace
