// Key hints: the key cap by a button and the texts that name a key, following the device of
// the last input and the bindings.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "game/ui/KeyHints.h"
#include "game/ui/Kit.h"
#include "game/ui/KitSprites.h"

namespace kit {
namespace {

// World, event system, canvas and registered kit for each test, with a translator that looks terms
// up in the map above. The world is declared first because the input reference and the canvas are
// made from it.
class KeyHintsTest : public ::testing::Test {
 protected:
  engine::World world;
  engine::InputSystem& input = engine::InputSystem::Of(world);
  engine::Object& canvas = world.CreateObject("Canvas");
  std::map<std::string, std::string> terms{{"Tap", "Tap to answer"},
                                           {"Press", "Press {key} to answer"},
                                           {"PressCaps", "PRESS {key} TO START"},
                                           {"NoKey", "Answer with the key"}};

  void SetUp() override {
    world.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    canvas.AddComponent<engine::Canvas>();
    RegisterKit(world);
    // The lookup uses operator[], so a term missing from the map becomes an empty text instead of
    // an error. The hook holds this fixture, which is why TearDown takes it out again.
    SetTranslator([this](const std::string& term) { return terms[term]; });
  }
  void TearDown() override { SetTranslator(nullptr); }
  // Makes one device the last one used: null taps with the pointer, anything else presses and
  // releases that control. The closing tick gives the hints a frame to follow.
  void Use(const char* control) {
    if (control == nullptr) {
      input.PointerDown(0, {5, 5});
      input.PointerUp(0, {5, 5});
    } else {
      input.SetControl(control, 1.0f);
      world.Tick();
      input.SetControl(control, 0.0f);
    }
    world.Tick();
  }
};

TEST_F(KeyHintsTest, TheCapAndTheTextFollowTheLastDeviceAndTheBindings) {
  ButtonParts phone = IconButton(canvas, "Phone", Place::Center({0, 0}, glm::vec2(160)), Icon::Phone);
  KeyHint& cap = AddKeyCap(*phone.object, "Call");
  engine::Text& answer = Label(canvas, "Answer", Place::Center({0, -120}, {400, 60}), Caption::Term("Tap"));
  AddKeyHintText(answer, "Call", Caption::Term("Tap"), Caption::Term("Press"));
  input.Bind("Call", "Key:Q");
  input.Bind("Call", "Pad:A");
  struct Step {
    const char* control;  // nullptr: a pointer
    const char* cap;      // "" when hidden
    const char* says;
  };
  // The steps build on each other: the tilt step expects A because the trigger step before it
  // chose the pad. F1 and the left trigger are not bound to Call, so they pick the device while
  // the bindings pick the key shown.
  const Step steps[] = {
      {nullptr, "", "Tap to answer"},
      {"Key:F1", "Q", "Press Q to answer"},
      {"PadAxis:TriggerLeft", "A", "Press A to answer"},
      {"Tilt:X", "A", "Press A to answer"},  // tilting is no press: the pad stays
      {nullptr, "", "Tap to answer"},
  };
  for (const Step& step : steps) {
    Use(step.control);
    EXPECT_EQ(cap.cap->ActiveSelf(), *step.cap != '\0') << (step.control ? step.control : "pointer");
    if (*step.cap != '\0') {
      EXPECT_EQ(cap.label->text, step.cap);
    }
    EXPECT_EQ(answer.text, step.says) << (step.control ? step.control : "pointer");
  }
  // Rebound, and with no pad button at all.
  input.Unbind("Call", "Key:Q");
  input.Unbind("Call", "Pad:A");
  input.Bind("Call", "Key:Escape");
  Use("Key:F1");
  EXPECT_EQ(cap.label->text, "Esc");
  EXPECT_EQ(answer.text, "Press Esc to answer");
  // Call now has a keyboard binding but none on the pad, so the cap hides and the text returns to
  // the touch words.
  Use("Pad:X");
  EXPECT_FALSE(cap.cap->ActiveSelf()) << "the pad has no button for it";
  EXPECT_EQ(answer.text, "Tap to answer");
}

TEST_F(KeyHintsTest, ATextInCapitalsNamesItsKeyInCapitalsAndAMissingMarkFallsBack) {
  engine::Text& start = Label(canvas, "Start", Place::Center({0, 0}, {600, 60}), "");
  // The test binds nothing to UiSubmit itself, so Enter comes from a binding already there.
  AddKeyHintText(start, "UiSubmit", Caption::Term("Tap"), Caption::Term("PressCaps"));
  engine::Text& other = Label(canvas, "Other", Place::Center({0, -100}, {600, 60}), "");
  AddKeyHintText(other, "UiSubmit", Caption::Term("Tap"), Caption::Term("NoKey"));
  Use("Key:F1");
  EXPECT_EQ(start.text, "PRESS ENTER TO START");
  EXPECT_EQ(other.text, "Tap to answer") << "a translation without {key} says the touch words";
}

}  // namespace
}  // namespace kit
