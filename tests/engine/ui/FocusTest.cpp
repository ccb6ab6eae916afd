#include <gtest/gtest.h>

#include <functional>

#include "engine/core/World.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/UiFocus.h"
#include "engine/ui/UiInput.h"

namespace engine {
namespace {

// A 1920x1080 screen at canvas scale 1 with a page of six buttons, two rows of three:
//   a b c
//   d e f
class FocusTest : public ::testing::Test {
 protected:
  World world;
  UiInput input{world};
  UiFocus& focus = input.Focus();
  EventSystem& dispatcher = world.CreateObject("EventSystem").AddComponent<EventSystem>();
  Object& canvas = world.CreateObject("Canvas");
  Object& page = Element(canvas, "Page", {960, 540}, {1200, 700});
  FocusScope& scope = page.AddComponent<FocusScope>();
  std::map<std::string, int> clicks;

  void SetUp() override {
    canvas.AddComponent<Canvas>();
    input.SetScreenSize({1920, 1080});
    const char* names[] = {"a", "b", "c", "d", "e", "f"};
    for (int i = 0; i < 6; ++i) {
      MakeButton(page, names[i],
                 {360.0f + 240.0f * static_cast<float>(i % 3), 450.0f - 200.0f * static_cast<float>(i / 3)});
    }
  }
  Object& Element(Object& parent, const char* name, glm::vec2 center, glm::vec2 size) {
    Object& object = world.CreateObject(name);
    object.SetParent(&parent);
    object.AddComponent<RectTransform>().Place({0, 0}, center, size);
    return object;
  }
  Object& MakeButton(Object& parent, const char* name, glm::vec2 center) {
    Object& object = Element(parent, name, center, {200, 100});
    object.AddComponent<Image>();
    const std::string key = name;
    object.AddComponent<Button>().onClick.Add(&object, [this, key] { ++clicks[key]; });
    return object;
  }
  Object* Named(const char* name) const {
    Object* found = nullptr;
    world.ForEachObject([&](Object& object) {
      if (object.name == name && !object.IsDestroyed() && found == nullptr) found = &object;
    });
    return found;
  }
  std::string SelectedName() const { return focus.Selected() ? focus.Selected()->name : "-"; }
  // A modal dialog on top: a full-screen backdrop that takes taps, and its own buttons.
  Object& OpenDialog() {
    Object& dialog = Element(canvas, "Dialog", {960, 540}, {1920, 1080});
    dialog.AddComponent<Image>();  // the backdrop
    dialog.AddComponent<FocusScope>();
    MakeButton(dialog, "ok", {860, 540});
    MakeButton(dialog, "cancel", {1100, 540});
    return dialog;
  }
};

TEST_F(FocusTest, FirstPressShowsTheDefaultThenArrowsMoveByGeometry) {
  scope.firstSelected = Named("b");
  EXPECT_FALSE(focus.Shown());
  EXPECT_TRUE(focus.Move(FocusDirection::Down));
  EXPECT_EQ(SelectedName(), "b");  // shown, not moved
  EXPECT_TRUE(focus.Shown());
  EXPECT_TRUE(dispatcher.showSelected);

  struct Step {
    FocusDirection direction;
    const char* expected;
    bool moves;
  };
  const Step steps[] = {
      {FocusDirection::Right, "c", true}, {FocusDirection::Right, "c", false},  // nothing further right
      {FocusDirection::Down, "f", true},  {FocusDirection::Left, "e", true},   {FocusDirection::Left, "d", true},
      {FocusDirection::Up, "a", true},    {FocusDirection::Up, "a", false},
  };
  for (const Step& step : steps) {
    EXPECT_EQ(focus.Move(step.direction), step.moves) << step.expected;
    EXPECT_EQ(SelectedName(), step.expected);
  }
}

TEST_F(FocusTest, TheFirstSubmitActsOnTheDefault) {
  scope.firstSelected = Named("b");
  EXPECT_TRUE(focus.Submit());  // nothing focused yet: the screen's default acts at once
  EXPECT_EQ(clicks["b"], 1);
  EXPECT_TRUE(focus.Shown());
  // A pointer hides the ring and keeps the selection: an arrow shows it where it was, and
  // submit acts on it again.
  input.Tap({5, 5});
  EXPECT_FALSE(focus.Shown());
  focus.Move(FocusDirection::Right);
  EXPECT_EQ(SelectedName(), "b");
  focus.Submit();
  EXPECT_EQ(clicks["b"], 2);
  EXPECT_EQ(clicks.size(), 1u);
}

// While the keys are in use, a screen that comes up has its default ringed without a press,
// also when the input gate held the dispatcher off as it came; after a pointer it has none.
TEST_F(FocusTest, WhileKeysAreInUseEachNewScreenComesUpFocused) {
  focus.Move(FocusDirection::Right);
  Object& dialog = OpenDialog();
  dialog.GetComponent<FocusScope>()->firstSelected = Named("cancel");
  dispatcher.SetEnabled(false);
  focus.Refresh();
  EXPECT_FALSE(dispatcher.showSelected);
  dispatcher.SetEnabled(true);
  focus.Refresh();
  EXPECT_TRUE(focus.Shown());
  EXPECT_EQ(SelectedName(), "cancel");

  input.Tap({5, 5});  // on the dialog's backdrop
  EXPECT_EQ(focus.LastDevice(), InputDevice::Pointer);
  dialog.SetActive(false);
  focus.Refresh();
  EXPECT_FALSE(focus.Shown());
  EXPECT_TRUE(clicks.empty());
}

TEST_F(FocusTest, SelectablesATapCannotReachAreSkipped) {
  struct Case {
    const char* what;
    std::function<void(Object&)> apply;
  };
  const Case cases[] = {
      {"hidden", [](Object& b) { b.SetActive(false); }},
      {"not interactable", [](Object& b) { b.GetComponent<Button>()->interactable = false; }},
      {"button disabled", [](Object& b) { b.GetComponent<Button>()->SetEnabled(false); }},
      {"zero scale", [](Object& b) { b.transform.localScale = glm::vec3(0.0f); }},
      {"group not interactable", [](Object& b) { b.AddComponent<CanvasGroup>().interactable = false; }},
      {"covered by a panel that takes taps",
       [this](Object&) {
         Object& cover = Element(page, "Cover", {600, 450}, {220, 120});
         cover.AddComponent<Image>();
       }},
      {"off screen", [](Object& b) { b.GetComponent<RectTransform>()->anchoredPosition.y = -500; }},
  };
  for (const Case& c : cases) {
    Object* b = Named("b");
    c.apply(*b);
    focus.Move(FocusDirection::Right);  // shows a
    EXPECT_EQ(SelectedName(), "a") << c.what;
    focus.Move(FocusDirection::Right);
    EXPECT_EQ(SelectedName(), "c") << c.what;  // b is passed over
    const std::vector<Object*> reachable = focus.Reachable();
    EXPECT_EQ(std::count(reachable.begin(), reachable.end(), b), 0) << c.what;
    // Undo for the next case.
    b->SetActive(true);
    b->GetComponent<Button>()->interactable = true;
    b->GetComponent<Button>()->SetEnabled(true);
    b->transform.localScale = glm::vec3(1.0f);
    b->GetComponent<RectTransform>()->anchoredPosition.y = 450;
    if (CanvasGroup* group = b->GetComponent<CanvasGroup>()) world.Destroy(*group);
    if (Object* cover = Named("Cover")) world.Destroy(*cover);
    dispatcher.selected = nullptr;
    dispatcher.showSelected = false;
    scope.lastSelected = nullptr;
  }
}

TEST_F(FocusTest, AModalDialogTakesTheFocusAndGivesItBack) {
  focus.Move(FocusDirection::Right);
  focus.Move(FocusDirection::Down);
  EXPECT_EQ(SelectedName(), "d");
  Object& dialog = OpenDialog();
  dialog.GetComponent<FocusScope>()->firstSelected = Named("cancel");
  focus.Refresh();
  EXPECT_EQ(SelectedName(), "cancel");  // the page's buttons are behind the backdrop
  EXPECT_EQ(focus.TopScope(), dialog.GetComponent<FocusScope>());
  focus.Move(FocusDirection::Left);
  EXPECT_EQ(SelectedName(), "ok");
  focus.Move(FocusDirection::Down);  // nothing of the page below is reachable
  EXPECT_EQ(SelectedName(), "ok");

  dialog.SetActive(false);
  focus.Refresh();
  EXPECT_EQ(SelectedName(), "d");  // the page's own last focus comes back
}

TEST_F(FocusTest, CancelGoesToTheTopmostScreen) {
  int pageCancels = 0, dialogCancels = 0;
  scope.onCancel.Add(&pageCancels, [&] { ++pageCancels; });
  EXPECT_TRUE(focus.Cancel());
  EXPECT_EQ(pageCancels, 1);

  Object& dialog = OpenDialog();
  EXPECT_FALSE(focus.Cancel());  // the dialog on top has no handler: nobody else gets it
  dialog.GetComponent<FocusScope>()->onCancel.Add(&dialogCancels, [&] { ++dialogCancels; });
  EXPECT_TRUE(focus.Cancel());
  EXPECT_EQ(dialogCancels, 1);
  EXPECT_EQ(pageCancels, 1);
}

TEST_F(FocusTest, TheDispatcherGateBlocksEverything) {
  int cancels = 0;
  scope.onCancel.Add(&cancels, [&] { ++cancels; });
  focus.Move(FocusDirection::Right);
  dispatcher.SetEnabled(false);
  EXPECT_FALSE(focus.Move(FocusDirection::Right));
  EXPECT_FALSE(focus.Submit());
  EXPECT_FALSE(focus.Cancel());
  EXPECT_TRUE(focus.Reachable().empty());
  focus.Refresh();
  EXPECT_FALSE(dispatcher.showSelected);  // no ring while the UI takes no input
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(cancels, 0);
}

TEST_F(FocusTest, AScreenWithoutNavigationKeepsArrowsAndSubmitButTakesCancel) {
  int cancels = 0;
  scope.navigation = false;
  scope.onCancel.Add(&cancels, [&] { ++cancels; });
  EXPECT_FALSE(focus.Move(FocusDirection::Right));
  EXPECT_FALSE(focus.Submit());
  EXPECT_FALSE(focus.Shown());
  EXPECT_TRUE(focus.Cancel());
  EXPECT_EQ(cancels, 1);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(FocusTest, AVanishedFocusFallsBackToTheDefault) {
  scope.firstSelected = Named("e");
  focus.Move(FocusDirection::Up);
  focus.Move(FocusDirection::Left);
  EXPECT_EQ(SelectedName(), "d");
  Named("d")->SetActive(false);
  focus.Refresh();
  EXPECT_EQ(SelectedName(), "e");
  EXPECT_TRUE(focus.Shown());
  world.Destroy(*Named("e"));
  focus.Refresh();
  EXPECT_EQ(SelectedName(), "a");  // the first one left, in scene order
}

TEST_F(FocusTest, TheDefaultTakesTheFocusOnceItHasPoppedIn) {
  Object& c = *Named("c");
  scope.firstSelected = &c;
  c.transform.localScale = glm::vec3(0.0f);  // still growing in
  focus.Move(FocusDirection::Up);
  EXPECT_EQ(SelectedName(), "a");  // the best there is for now
  c.transform.localScale = glm::vec3(1.0f);
  focus.Refresh();
  EXPECT_EQ(SelectedName(), "c");
  // Once the player has moved it, the focus stays where it was put.
  focus.Move(FocusDirection::Left);
  c.transform.localScale = glm::vec3(0.0f);
  focus.Refresh();
  c.transform.localScale = glm::vec3(1.0f);
  focus.Refresh();
  EXPECT_EQ(SelectedName(), "b");
}

TEST_F(FocusTest, DropdownsOpenWalkAndPickWithTheKeys) {
  Object& object = Element(page, "Language", {600, 100}, {300, 60});
  object.AddComponent<Image>();
  Dropdown& dropdown = object.AddComponent<Dropdown>();
  dropdown.options = {"English", "Deutsch", "Français"};
  std::vector<int> changes;
  dropdown.onValueChanged.Add(&changes, [&](int value) { changes.push_back(value); });
  scope.firstSelected = &object;

  focus.Submit();  // opens
  EXPECT_TRUE(dropdown.expanded);
  EXPECT_EQ(dispatcher.selectedEntry, 0);
  focus.Move(FocusDirection::Down);
  focus.Move(FocusDirection::Down);
  focus.Move(FocusDirection::Down);  // stops at the last entry
  EXPECT_EQ(dispatcher.selectedEntry, 2);
  EXPECT_TRUE(changes.empty());  // nothing is chosen while walking
  focus.Submit();
  EXPECT_FALSE(dropdown.expanded);
  EXPECT_EQ(changes, std::vector<int>{2});

  focus.Submit();
  focus.Move(FocusDirection::Up);
  EXPECT_TRUE(focus.Cancel());  // closes without a change
  EXPECT_FALSE(dropdown.expanded);
  EXPECT_EQ(dropdown.value, 2);
  EXPECT_EQ(changes.size(), 1u);
}

}  // namespace
}  // namespace engine
