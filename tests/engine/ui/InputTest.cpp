/*
 * Drives UiInput with taps and single pointer events and checks which widgets react, through click
 * counters, pressed states and a dropdown's value. The fixture lays out two overlapping buttons on
 * a canvas whose units equal screen pixels, and the tests change objects or component flags
 * between pointer events. No test runs a frame, so a change has to count from the very next event.
 * Layout positions have y pointing up while pointer positions have it pointing down, hence the
 * 1080 - y in the points.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiInput.h"

namespace engine {
namespace {

// A 1920x1080 screen with a canvas at scale 1 and two overlapping buttons.
class InputTest : public ::testing::Test {
 protected:
  World world;
  UiInput input{world};
  Object& dispatcherObject = world.CreateObject("EventSystem");
  EventSystem& dispatcher = dispatcherObject.AddComponent<EventSystem>();
  Object& canvas = world.CreateObject("Canvas");
  int clicksA = 0;
  int clicksB = 0;
  // Spans x 800 to 900 while b spans 850 to 950, so x 810 hits only a, 880 both and 940 only b.
  // Both initialisers use world and canvas, which must stay declared above them.
  Object& a = MakeButton("a", {800, 500}, clicksA);
  Object& b = MakeButton("b", {850, 500}, clicksB);  // drawn later, so on top where they overlap
  // Screen points (origin top left): only a, the overlap, only b.
  glm::vec2 onlyA{810, 1080 - 520}, overlap{880, 1080 - 520}, onlyB{940, 1080 - 520};

  void SetUp() override {
    canvas.AddComponent<Canvas>();
    input.SetScreenSize({1920, 1080});
  }
  Object& MakeButton(const char* name, glm::vec2 min, int& counter) {
    Object& object = world.CreateObject(name);
    object.SetParent(&canvas);
    object.AddComponent<RectTransform>().Place({0, 0}, min, {100, 50}, {0, 0});
    object.AddComponent<Image>();
    object.AddComponent<Button>().onClick.Add(&counter, [&counter] { ++counter; });
    return object;
  }
};

TEST_F(InputTest, TapsReachTheTopmostButtonUnderThePoint) {
  input.Tap(onlyA);
  input.Tap(overlap);
  input.Tap(onlyB);
  input.Tap({10, 10});
  EXPECT_EQ(clicksA, 1);
  EXPECT_EQ(clicksB, 2);
}

TEST_F(InputTest, ButtonsThatCannotReceiveGetNothing) {
  struct Case {
    const char* what;
    std::function<void()> apply;
    std::function<void()> undo;
  };
  Button& button = *a.GetComponent<Button>();
  const Case cases[] = {
      {"hidden", [&] { a.SetActive(false); }, [&] { a.SetActive(true); }},
      {"zero scale", [&] { a.transform.localScale = glm::vec3(0); }, [&] { a.transform.localScale = glm::vec3(1); }},
      {"not interactable", [&] { button.interactable = false; }, [&] { button.interactable = true; }},
      {"dispatcher off", [&] { dispatcher.SetEnabled(false); }, [&] { dispatcher.SetEnabled(true); }},
      {"group not interactable", [&] { canvas.AddComponent<CanvasGroup>().interactable = false; },
       [&] { world.Destroy(*canvas.GetComponent<CanvasGroup>()); }},
      {"canvas disabled", [&] { canvas.GetComponent<Canvas>()->SetEnabled(false); },
       [&] { canvas.GetComponent<Canvas>()->SetEnabled(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.apply();
    // This tap must count nothing; the one after undo shows that the applied change was the cause
    // and not a missed point.
    input.Tap(onlyA);
    EXPECT_EQ(clicksA, 0);
    c.undo();
    input.Tap(onlyA);
    EXPECT_EQ(clicksA, 1) << "works again once undone";
    clicksA = 0;
  }
}

TEST_F(InputTest, AnOverlayBlocksWhatLiesUnderIt) {
  Object& overlay = world.CreateObject("overlay");
  overlay.SetParent(&canvas);
  overlay.AddComponent<RectTransform>().Stretch();
  // An Image without a Button is enough to take the tap. The overlay is created after the buttons,
  // so it is drawn over them.
  overlay.AddComponent<Image>();
  input.Tap(onlyA);
  EXPECT_EQ(clicksA, 0);
  overlay.SetActive(false);
  input.Tap(onlyA);
  EXPECT_EQ(clicksA, 1);
}

TEST_F(InputTest, HeldButtonsCountPointersAndClickOnlyWhenReleasedOnThem) {
  Button& button = *b.GetComponent<Button>();
  input.PointerDown(1, onlyB);
  input.PointerDown(2, onlyB);
  EXPECT_TRUE(button.IsPressed());
  input.PointerUp(1, {10, 10});  // slid off before release
  // Pointer 2 still holds the button, so one release elsewhere neither lifts it nor clicks.
  EXPECT_TRUE(button.IsPressed());
  EXPECT_EQ(clicksB, 0);
  input.PointerUp(2, onlyB);
  EXPECT_FALSE(button.IsPressed());
  EXPECT_EQ(clicksB, 1);
}

TEST_F(InputTest, DropdownOpensAndSelectsAnEntry) {
  Object& object = world.CreateObject("language");
  object.SetParent(&canvas);
  object.AddComponent<RectTransform>().Place({0, 0}, {100, 800}, {300, 60}, {0, 0});
  object.AddComponent<Image>();
  Dropdown& dropdown = object.AddComponent<Dropdown>();
  dropdown.options = {"English", "Deutsch", "Español"};
  // No entry has index -1, so a handler that never ran cannot pass for a selection.
  int changed = -1;
  dropdown.onValueChanged.Add(&changed, [&](int value) { changed = value; });
  input.Tap({150, 1080 - 830});
  EXPECT_TRUE(dropdown.expanded);
  // Entries are 60 high and hang down from y 800, so the second covers 680 to 740 with its middle
  // at 800 - 120 + 30 = 710.
  input.Tap({150, 1080 - (800 - 60 * 2 + 30)});  // second entry below the dropdown
  EXPECT_FALSE(dropdown.expanded);
  EXPECT_EQ(dropdown.value, 1);
  EXPECT_EQ(changed, 1);
}

}  // namespace
}  // namespace engine
