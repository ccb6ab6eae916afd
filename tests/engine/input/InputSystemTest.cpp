/*
 * Checks how raw controls become the named inputs a program reads, and how screens and widgets
 * share in them. SetControl and the pointer calls only report what a device did; a tick then turns
 * the reports into values, presses and releases, so the tests mostly set, tick and read. The
 * fixtures build on one world and its input system, adding stacked screens, touch buttons or a
 * page with focus. Who gets a press depends on that state: a capture, a UI cancel or a change of
 * screen can keep it from the named input.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/ControlNames.h"
#include "engine/input/InputSystem.h"

#include <optional>
#include "engine/ui/FocusScope.h"
#include "engine/ui/Widgets.h"

namespace engine {
namespace {

class InputSystemTest : public ::testing::Test {
 protected:
  World world;
  // Taken from the world above, so it must be declared after it.
  InputSystem& input = InputSystem::Of(world);
};

TEST_F(InputSystemTest, DevicesMapOntoTheSameNamedInputs) {
  struct Case {
    const char* control;
    float value;
    const char* input;
    float expected;
  };
  // A binding carries a scale that is applied to the control's value: "Key:Left" at 1 gives
  // "Steer" -1, while a trigger at 0.4 passes through as 0.4.
  const Case cases[] = {
      {"Key:W", 1, "Gas", 1},           {"Key:Up", 1, "Gas", 1},          {"PadAxis:TriggerRight", 0.4f, "Gas", 0.4f},
      {"Key:Left", 1, "Steer", -1},     {"Key:D", 1, "Steer", 1},         {"PadAxis:LeftX", -0.3f, "Steer", -0.3f},
      {"Pad:DPadLeft", 1, "Steer", -1}, {"Tilt:X", 0.25f, "Tilt", 0.25f}, {"Pad:Start", 1, "Pause", 1},
      {"Key:Escape", 1, "Back", 1},     {"Key:Space", 1, "Handbrake", 1}, {"Pad:Y", 1, "Horn", 1},
  };
  for (const Case& c : cases) {
    input.SetControl(c.control, c.value);
    world.Tick();
    EXPECT_FLOAT_EQ(input.Value(c.input), c.expected) << c.control;
    // Without this release, bindings of the same input would add up across cases, such as "Key:W"
    // and "Key:Up" for "Gas".
    input.SetControl(c.control, 0.0f);
    world.Tick();
    EXPECT_FLOAT_EQ(input.Value(c.input), 0.0f) << c.control;
  }
}

TEST_F(InputSystemTest, BindingsAddUpAndClamp) {
  input.SetControl("Key:Left", 1.0f);
  input.SetControl("Key:Right", 1.0f);
  world.Tick();
  EXPECT_FLOAT_EQ(input.Value("Steer"), 0.0f);  // both arrows cancel out
  input.SetControl("Key:Left", 0.0f);
  input.SetControl("PadAxis:LeftX", 0.8f);
  world.Tick();
  EXPECT_FLOAT_EQ(input.Value("Steer"), 1.0f);  // 1 + 0.8, clamped
  EXPECT_FLOAT_EQ(input.Value("NoSuchInput"), 0.0f);
  EXPECT_FALSE(input.Held("NoSuchInput"));

  // Removes every binding of "Steer". "Key:Right" and the stick are still set from above, yet the
  // value below is -0.5, from the mouse button alone.
  input.Unbind("Steer");
  input.Bind("Steer", "Mouse:Right", -0.5f);
  input.SetControl("Mouse:Right", 1.0f);
  world.Tick();
  EXPECT_FLOAT_EQ(input.Value("Steer"), -0.5f);
  EXPECT_EQ(input.ControlsOf("Steer"), std::vector<std::string>{"Mouse:Right"});

  // Already bound, so the list gains no second entry. The next line adds a control that is not
  // there yet, at the end.
  input.BindOnce("Steer", "Mouse:Right");
  input.BindOnce("Steer", "Key:Right");
  EXPECT_EQ(input.ControlsOf("Steer"), (std::vector<std::string>{"Mouse:Right", "Key:Right"}));
  const int version = input.BindingsVersion();
  input.Unbind("Steer", "Mouse:Right");
  EXPECT_EQ(input.ControlsOf("Steer"), std::vector<std::string>{"Key:Right"});
  EXPECT_GT(input.BindingsVersion(), version) << "what shows the bindings looks again";
}

TEST_F(InputSystemTest, PressAndReleaseEdgesLastOneFrame) {
  input.SetControl("Key:H", 1.0f);
  world.Tick();
  EXPECT_TRUE(input.Pressed("Horn"));
  EXPECT_TRUE(input.Held("Horn"));
  // With nothing new reported, the press is over after one frame while the hold goes on.
  world.Tick();
  EXPECT_FALSE(input.Pressed("Horn"));
  EXPECT_TRUE(input.Held("Horn"));
  input.SetControl("Key:H", 0.0f);
  world.Tick();
  EXPECT_TRUE(input.Released("Horn"));
  world.Tick();
  EXPECT_FALSE(input.Released("Horn"));

  // Down and up between two frames still counts as a press, then a release.
  input.SetControl("Key:H", 1.0f);
  input.SetControl("Key:H", 0.0f);
  // The control is back at zero by now, but the tap is spread over two frames: this one shows the
  // press and the next one the release.
  world.Tick();
  EXPECT_TRUE(input.Pressed("Horn"));
  world.Tick();
  EXPECT_TRUE(input.Released("Horn"));
  EXPECT_FALSE(input.Held("Horn"));
}

// Two screens, one over the other, each a focus scope; the input system follows which is on top.
class ScreenOwnershipTest : public InputSystemTest {
 protected:
  // Both screens fill the same canvas and "Above" is added last, which puts it on top once it is
  // active. It starts hidden, so "Below" owns the input when a test begins.
  void SetUp() override {
    world.CreateObject("EventSystem").AddComponent<EventSystem>();
    Object& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    below = &Screen(canvas, "Below");
    above = &Screen(canvas, "Above");
    above->SetActive(false);
    world.Tick();
  }
  Object& Screen(Object& canvas, const char* name) {
    Object& screen = world.CreateObject(name);
    screen.SetParent(&canvas);
    screen.AddComponent<RectTransform>().Stretch();
    screen.AddComponent<FocusScope>();
    return screen;
  }
  Object* below = nullptr;
  Object* above = nullptr;
};

TEST_F(ScreenOwnershipTest, AControlHeldAcrossAChangeOfScreenWaitsForTheNextPress) {
  input.SetControl("Key:W", 1.0f);
  input.SetControl("Autoplay:Gas", 1.0f);
  // "Gas" is now held by both a key and a program's control, which behave differently when the
  // screen changes.
  input.Bind("Gas", "Autoplay:Gas");
  world.Tick();
  EXPECT_EQ(input.TopScreen(), below->GetComponent<FocusScope>());
  // From the next tick the held W counts as a press made for the old screen and no longer feeds
  // "Gas".
  above->SetActive(true);
  world.Tick();
  EXPECT_EQ(input.TopScreen(), above->GetComponent<FocusScope>());
  input.SetControl("Autoplay:Gas", 0.0f);  // a program's control is no hand on a key: it stays
  input.SetControl("Key:H", 1.0f);         // pressed as the screen changed: it belongs to the new one
  world.Tick();
  EXPECT_FALSE(input.Held("Gas"));
  EXPECT_TRUE(input.Held("Horn"));
  // Going back to the first screen does not bring the old press back to life.
  above->SetActive(false);
  world.Tick();
  EXPECT_FALSE(input.Held("Gas")) << "still the press from before";
  // The release is what ends the waiting, and only a press after it counts.
  input.SetControl("Key:W", 0.0f);
  world.Tick();
  input.SetControl("Key:W", 1.0f);
  world.Tick();
  EXPECT_TRUE(input.Pressed("Gas"));

  // Let go and pressed again between two frames, a stale key counts at once.
  above->SetActive(true);
  world.Tick();
  ASSERT_FALSE(input.Held("Gas"));
  input.SetControl("Key:W", 0.0f);
  input.SetControl("Key:W", 1.0f);
  world.Tick();
  EXPECT_TRUE(input.Pressed("Gas"));
}

TEST_F(ScreenOwnershipTest, AConsumedPressReachesNothingElseUntilLetGo) {
  // Return is "UiSubmit" and "Call"; Escape is "UiCancel" and "Pause" and "Back".
  input.Bind("Call", "Key:Return");
  int cancels = 0;
  below->GetComponent<FocusScope>()->onCancel.Add(&cancels, [&] { ++cancels; });
  input.SetControl("Key:Escape", 1.0f);
  // The cancel is handled within the tick and takes the Escape key itself, so the other inputs
  // bound to that key read as not pressed when the tick returns.
  world.Tick();
  EXPECT_EQ(cancels, 1);
  EXPECT_FALSE(input.Pressed("Pause")) << "the cancel took it";
  EXPECT_FALSE(input.Held("Back"));
  input.SetControl("Key:Escape", 0.0f);
  world.Tick();

  // Tapped between two frames, and consumed by hand.
  input.SetControl("Key:Return", 1.0f);
  input.SetControl("Key:Return", 0.0f);
  input.SetControl("Key:H", 1.0f);
  input.SetControl("Key:H", 0.0f);
  world.Tick();
  ASSERT_TRUE(input.Pressed("Call"));
  // Works at once, without a tick, and on the key behind "Call", so the press of H made in the
  // same frame stays.
  input.Consume("Call");
  EXPECT_FALSE(input.Pressed("Call"));
  EXPECT_TRUE(input.Pressed("Horn")) << "other keys are untouched";
  // Lets the frame of the tap's release go by before Return is pressed anew.
  world.Tick();
  input.SetControl("Key:Return", 1.0f);
  world.Tick();
  EXPECT_TRUE(input.Pressed("Call")) << "the next press counts";
}

TEST_F(InputSystemTest, CaptureTakesTheNextButtonPressedInsteadOfActing) {
  // Held before the capture starts, so it is no new press and must not be taken.
  input.SetControl("Key:W", 1.0f);
  world.Tick();
  input.StartCapture();
  input.SetControl("PadAxis:LeftX", -1.0f);  // a stick is no button
  world.Tick();
  EXPECT_FALSE(input.TakeCapture().has_value()) << "neither the held W nor the stick";
  input.SetControl("Key:H", 1.0f);
  world.Tick();
  // The captured press goes to the capture and not to "Horn". The key must be let go and pressed
  // again before it acts.
  EXPECT_FALSE(input.Pressed("Horn"));
  EXPECT_FALSE(input.Capturing());
  EXPECT_EQ(input.TakeCapture(), std::optional<std::string>("Key:H"));
  EXPECT_FALSE(input.TakeCapture().has_value()) << "handed over once";
  input.SetControl("Key:H", 0.0f);
  world.Tick();
  input.SetControl("Key:H", 1.0f);
  world.Tick();
  EXPECT_TRUE(input.Pressed("Horn"));

  input.StartCapture();
  // A trigger is an axis by name but counts as a button once pulled far enough, unlike the stick
  // above.
  input.SetControl("PadAxis:TriggerLeft", 0.9f);
  world.Tick();
  EXPECT_EQ(input.TakeCapture(), std::optional<std::string>("PadAxis:TriggerLeft"));
}

TEST_F(InputSystemTest, TheLastDeviceFollowsPressesAndPointers) {
  struct Step {
    const char* control;  // nullptr: a pointer press
    InputDevice device;
  };
  // The steps run in order and build on each other: "Tilt:X" and "Autoplay:Gas" must leave the
  // device as the step before set it.
  const Step steps[] = {{"Key:Q", InputDevice::Keyboard},
                        {nullptr, InputDevice::Pointer},
                        {"Pad:A", InputDevice::Pad},
                        {"Tilt:X", InputDevice::Pad},
                        {"PadAxis:TriggerRight", InputDevice::Pad},
                        {"Key:Space", InputDevice::Keyboard},
                        {"Autoplay:Gas", InputDevice::Keyboard}};
  EXPECT_EQ(input.LastDevice(), InputDevice::None);
  for (const Step& step : steps) {
    if (step.control == nullptr) {
      input.PointerDown(0, {10, 10});
      input.PointerUp(0, {10, 10});
    } else {
      input.SetControl(step.control, 1.0f);
    }
    world.Tick();
    EXPECT_EQ(input.LastDevice(), step.device) << (step.control ? step.control : "pointer");
    // This release is handled in the same tick as the next step's press, and the expected device
    // is the one that was pressed.
    if (step.control != nullptr) input.SetControl(step.control, 0.0f);
  }
}

TEST_F(InputSystemTest, APadUnpluggedLetsGoOfItsControlsOnly) {
  input.SetControl("Pad:X", 1.0f);
  input.SetControl("PadAxis:TriggerRight", 1.0f);
  input.SetControl("Key:W", 1.0f);
  // The name "Pad" covers both "Pad:" and "PadAxis:" controls, while the key stays down and keeps
  // "Gas" held.
  input.ReleaseControls("Pad");
  world.Tick();
  EXPECT_FALSE(input.Held("Handbrake"));
  EXPECT_FLOAT_EQ(input.Control("PadAxis:TriggerRight"), 0.0f);
  EXPECT_TRUE(input.Held("Gas"));
}

TEST(ControlNamesTest, LabelsAndKindsOfControls) {
  struct Case {
    const char* control;
    const char* label;
    bool valid;
    bool button;
  };
  // The last two columns are separate questions. "Pad:Turbo" is no known control, yet its kind is
  // a button; "PadAxis:LeftX" is known but is no button. The label falls back to the text after
  // the colon, even for an unknown name.
  const Case cases[] = {
      {"Key:Q", "Q", true, true},
      {"Key:Escape", "Esc", true, true},
      {"Key:Left", "\u2190", true, true},
      {"Key:F10", "F10", true, true},
      {"Pad:A", "A", true, true},
      {"Pad:LeftShoulder", "LB", true, true},
      {"Pad:DPadUp", "D-pad \u2191", true, true},
      {"PadAxis:TriggerRight", "RT", true, true},
      {"PadAxis:LeftX", "Left stick", true, false},
      {"Tilt:X", "X", true, false},
      {"Mouse:Left", "Mouse left", true, false},
      {"Key:", "", false, true},
      {"Pad:Turbo", "Turbo", false, true},
      {"Joystick:1", "1", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ControlLabel(c.control), c.label) << c.control;
    EXPECT_EQ(IsControlName(c.control), c.valid) << c.control;
    EXPECT_EQ(IsButtonControl(c.control), c.button) << c.control;
  }
}

TEST_F(InputSystemTest, TheFirstControlOfADeviceIsWhatAHintShows) {
  EXPECT_EQ(input.FirstControl("Gas", InputDevice::Keyboard), std::optional<std::string>("Key:W"));
  EXPECT_EQ(input.FirstControl("Gas", InputDevice::Pad), std::optional<std::string>("PadAxis:TriggerRight"));
  // The last argument picks the direction: 1 asks for a control that steers to the positive side,
  // -1 for the other.
  EXPECT_EQ(input.FirstControl("Steer", InputDevice::Keyboard, 1.0f), std::optional<std::string>("Key:D"));
  EXPECT_EQ(input.FirstControl("Steer", InputDevice::Keyboard, -1.0f), std::optional<std::string>("Key:A"));
  EXPECT_EQ(input.FirstControl("Steer", InputDevice::Pointer), std::nullopt);
  EXPECT_EQ(input.FirstControl("NoSuchInput", InputDevice::Keyboard), std::nullopt);
}

// An on-screen pedal held by one finger while another taps a button: both work at once, and
// the pedal shows up as the named input it is bound to.
class TouchControlsTest : public InputSystemTest {
 protected:
  void SetUp() override {
    world.CreateObject("EventSystem").AddComponent<EventSystem>();
    Object& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    pedal = &MakeButton(canvas, "GasPedal", {1700, 100});
    pause = &MakeButton(canvas, "PauseButton", {100, 900});
    pause->onClick.Add(this, [this] { ++pauses; });
    input.SetScreenSize({1920, 1080});
    // An on-screen button reports as the control "Ui:" followed by its object's name, so this must
    // match the name given to MakeButton.
    input.Bind("Gas", "Ui:GasPedal");
  }
  // Places a button of 120 by 120 with its lower left corner at min, y counted upwards. The pedal
  // at (1700, 100) has its centre at (1760, 160), which is 1080 - 160 = 920 from the top for a
  // pointer.
  Button& MakeButton(Object& canvas, const char* name, glm::vec2 min) {
    Object& object = world.CreateObject(name);
    object.SetParent(&canvas);
    object.AddComponent<RectTransform>().Place({0, 0}, min, {120, 120}, {0, 0});
    object.AddComponent<Image>();
    return object.AddComponent<Button>();
  }
  // Screen points (origin top left) inside each button.
  glm::vec2 onPedal{1760, 1080 - 160}, onPause{160, 1080 - 960};
  Button* pedal = nullptr;
  Button* pause = nullptr;
  int pauses = 0;
};

TEST_F(TouchControlsTest, SeveralFingersAtOnce) {
  // Returns true here, where the point lies on the pedal.
  EXPECT_TRUE(input.PointerDown(1, onPedal));
  world.Tick();
  EXPECT_TRUE(input.Held("Gas"));
  EXPECT_TRUE(input.Pressed("Gas"));
  // Down and up within one frame still make a click, and they leave the first finger's hold alone.
  input.PointerDown(2, onPause);
  input.PointerUp(2, onPause);
  world.Tick();
  EXPECT_EQ(pauses, 1);
  EXPECT_TRUE(input.Held("Gas"));  // the first finger still holds the pedal
  EXPECT_EQ(input.Pointers().size(), 1u);
  input.PointerUp(1, onPedal);
  world.Tick();
  EXPECT_FALSE(input.Held("Gas"));
}

TEST_F(TouchControlsTest, LosingFocusLetsGoWithoutClicking) {
  input.PointerDown(0, onPause);
  input.PointerDown(1, onPedal);
  input.SetControl("Key:W", 1.0f);
  // Comes before any tick. The pointer on the pause button is dropped and not lifted, so no click
  // follows.
  input.ReleaseAll();
  world.Tick();
  EXPECT_EQ(pauses, 0);
  EXPECT_FALSE(pedal->IsPressed());
  EXPECT_FALSE(input.Held("Gas"));
  EXPECT_TRUE(input.Pointers().empty());
}

TEST_F(TouchControlsTest, HiddenButtonStopsCounting) {
  input.PointerDown(1, onPedal);
  world.Tick();
  ASSERT_TRUE(input.Held("Gas"));
  // The finger is still down, but a button that is hidden no longer holds its control.
  pedal->GetObject().SetActive(false);
  world.Tick();
  EXPECT_FALSE(input.Held("Gas"));
}

// Two buttons side by side on a page; keys and pad buttons drive the UI focus.
class UiNavigationTest : public ::testing::Test {
 protected:
  World world;
  InputSystem& input = InputSystem::Of(world);
  std::map<std::string, int> clicks;
  int cancels = 0;

  void SetUp() override {
    world.CreateObject("EventSystem").AddComponent<EventSystem>();
    Object& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    input.SetScreenSize({1920, 1080});
    // Sits on the canvas, so both buttons belong to the same scope and focus can move between
    // them.
    FocusScope& scope = canvas.AddComponent<FocusScope>();
    scope.onCancel.Add(&cancels, [this] { ++cancels; });
    for (const char* name : {"left", "right"}) {
      Object& object = world.CreateObject(name);
      object.SetParent(&canvas);
      // Same height and 500 apart, so moves to the left and right lead from one to the other.
      object.AddComponent<RectTransform>().Place({0, 0}, {std::string(name) == "left" ? 700.0f : 1200.0f, 500.0f},
                                                 {200, 100});
      object.AddComponent<Image>();
      // The handler runs long after the loop has ended, so it captures its own copy of the name.
      const std::string key = name;
      object.AddComponent<Button>().onClick.Add(&object, [this, key] { ++clicks[key]; });
    }
  }
  // One tick for the press and one for the release, so pressing the same control again counts as a
  // new press.
  void Press(const char* control) {
    input.SetControl(control, 1.0f);
    world.Tick();
    input.SetControl(control, 0.0f);
    world.Tick();
  }
  std::string Selected() { return input.Ui().Focus().Selected() ? input.Ui().Focus().Selected()->name : "-"; }
};

TEST_F(UiNavigationTest, KeysAndPadButtonsMoveSubmitAndCancel) {
  Press("Key:Right");  // shows the focus on the first button
  EXPECT_EQ(Selected(), "left");
  Press("Key:D");
  EXPECT_EQ(Selected(), "right");
  // Return and the pad's A each click the focused button once, which makes two clicks on "right".
  Press("Key:Return");
  Press("Pad:A");
  EXPECT_EQ(clicks["right"], 2);
  Press("Pad:DPadLeft");
  Press("Key:Space");
  EXPECT_EQ(clicks["left"], 1);
  Press("Key:Escape");
  Press("Pad:B");
  EXPECT_EQ(cancels, 2);
}

TEST_F(UiNavigationTest, AHeldDirectionRepeatsAfterAPause) {
  Press("Key:Right");
  input.SetControl("Key:Left", 1.0f);  // right -> left takes one step; holding repeats it
  world.Tick();
  EXPECT_EQ(Selected(), "left");
  // Moves the focus away by hand while Left is held, so that the next repeat shows as a change
  // back to "left".
  input.Ui().Focus().Move(FocusDirection::Right);
  world.RunFor(0.3);
  EXPECT_EQ(Selected(), "right");  // still within the pause
  // The hold has now lasted about 0.6 s. With no repeat after 0.3 s and one by now, the pause lies
  // between the two.
  world.RunFor(0.3);
  EXPECT_EQ(Selected(), "left");
}

}  // namespace
}  // namespace engine
