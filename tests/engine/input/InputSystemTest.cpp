#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Widgets.h"

namespace engine {
namespace {

class InputSystemTest : public ::testing::Test {
 protected:
  World world;
  InputSystem& input = InputSystem::Of(world);
};

TEST_F(InputSystemTest, DevicesMapOntoTheSameNamedInputs) {
  struct Case {
    const char* control;
    float value;
    const char* input;
    float expected;
  };
  const Case cases[] = {
      {"Key:W", 1, "Gas", 1},           {"Key:Up", 1, "Gas", 1},        {"PadAxis:TriggerRight", 0.4f, "Gas", 0.4f},
      {"Key:Left", 1, "Steer", -1},     {"Key:D", 1, "Steer", 1},       {"PadAxis:LeftX", -0.3f, "Steer", -0.3f},
      {"Pad:DPadLeft", 1, "Steer", -1}, {"Tilt:X", 0.25f, "Tilt", 0.25f}, {"Pad:Start", 1, "Pause", 1},
      {"Key:Escape", 1, "Back", 1},     {"Key:Space", 1, "Handbrake", 1}, {"Pad:Y", 1, "Horn", 1},
  };
  for (const Case& c : cases) {
    input.SetControl(c.control, c.value);
    world.Tick();
    EXPECT_FLOAT_EQ(input.Value(c.input), c.expected) << c.control;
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

  input.Unbind("Steer");
  input.Bind("Steer", "Mouse:Right", -0.5f);
  input.SetControl("Mouse:Right", 1.0f);
  world.Tick();
  EXPECT_FLOAT_EQ(input.Value("Steer"), -0.5f);
  EXPECT_EQ(input.ControlsOf("Steer"), std::vector<std::string>{"Mouse:Right"});

  input.BindOnce("Steer", "Mouse:Right");
  input.BindOnce("Steer", "Key:Right");
  EXPECT_EQ(input.ControlsOf("Steer"), (std::vector<std::string>{"Mouse:Right", "Key:Right"}));
}

TEST_F(InputSystemTest, PressAndReleaseEdgesLastOneFrame) {
  input.SetControl("Key:H", 1.0f);
  world.Tick();
  EXPECT_TRUE(input.Pressed("Horn"));
  EXPECT_TRUE(input.Held("Horn"));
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
  world.Tick();
  EXPECT_TRUE(input.Pressed("Horn"));
  world.Tick();
  EXPECT_TRUE(input.Released("Horn"));
  EXPECT_FALSE(input.Held("Horn"));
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
    input.Bind("Gas", "Ui:GasPedal");
  }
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
  EXPECT_TRUE(input.PointerDown(1, onPedal));
  world.Tick();
  EXPECT_TRUE(input.Held("Gas"));
  EXPECT_TRUE(input.Pressed("Gas"));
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
    FocusScope& scope = canvas.AddComponent<FocusScope>();
    scope.onCancel.Add(&cancels, [this] { ++cancels; });
    for (const char* name : {"left", "right"}) {
      Object& object = world.CreateObject(name);
      object.SetParent(&canvas);
      object.AddComponent<RectTransform>().Place({0, 0}, {std::string(name) == "left" ? 700.0f : 1200.0f, 500.0f},
                                                 {200, 100});
      object.AddComponent<Image>();
      const std::string key = name;
      object.AddComponent<Button>().onClick.Add(&object, [this, key] { ++clicks[key]; });
    }
  }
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
  input.Ui().Focus().Move(FocusDirection::Right);
  world.RunFor(0.3);
  EXPECT_EQ(Selected(), "right");  // still within the pause
  world.RunFor(0.3);
  EXPECT_EQ(Selected(), "left");
}

}  // namespace
}  // namespace engine
