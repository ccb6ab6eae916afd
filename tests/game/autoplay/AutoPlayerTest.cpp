// The player's hands and its choice of routine: taps reach a button only as a finger would,
// after a reaction time, and the first routine whose screen shows acts.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Widgets.h"
#include "game/autoplay/AutoPlayer.h"

namespace {

// One button on a stretched canvas, an event system and an attached player: enough for a tap to
// travel from the player to onClick. The tests compare two counts, the taps the player reports as
// gone through and the clicks the button received.
class AutoPlayerTest : public ::testing::Test {
 protected:
  AutoPlayerTest() {
    world.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    engine::Object& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<engine::RectTransform>().Stretch();
    canvas.AddComponent<engine::Canvas>();
    button = &world.CreateObject("Button");
    button->SetParent(&canvas);
    button->AddComponent<engine::RectTransform>().Place({0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 100.0f});
    button->AddComponent<engine::Image>();
    button->AddComponent<engine::Button>().onClick.Add(this, [this] { ++clicks; });
    player = &AttachAutoPlayer(world);
    player->quitWhenDone = false;
    engine::InputSystem::Of(world).Ui().SetScreenSize({1280.0f, 720.0f});
    // The first tick comes after the scene and the screen size are complete, so no frame runs on a
    // half-built canvas.
    world.Tick();
  }
  // Asks to tap every frame for `seconds`; the number of taps that went through.
  int TapFor(double seconds) {
    int taps = 0;
    const double end = world.Time() + seconds;
    while (world.Time() < end) {
      // Tap is asked again on every frame and returns true only on a frame where the tap goes
      // through.
      taps += player->Tap(button) ? 1 : 0;
      world.Tick();
    }
    return taps;
  }
  engine::World world;
  engine::Object* button = nullptr;
  AutoPlayer* player = nullptr;
  int clicks = 0;
};

TEST_F(AutoPlayerTest, TapsAfterAReactionTimeThroughTheDispatcher) {
  // The two calls make one continuous wait: the first stops 0.05 s short of the reaction time
  // without a tap, and the next 0.1 s crosses it and gives exactly one.
  EXPECT_EQ(TapFor(AutoPlayer::kReaction - 0.05), 0);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(TapFor(0.1), 1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(AutoPlayerTest, AButtonAFingerCannotReachIsNotTapped) {
  struct Case {
    const char* what;
    void (*hide)(engine::Object& button, engine::World& world);
  };
  const Case cases[] = {
      {"shrunk to nothing", [](engine::Object& b, engine::World&) { b.transform.localScale = glm::vec3(0.0f); }},
      {"not interactable",
       [](engine::Object& b, engine::World&) { b.GetComponent<engine::Button>()->interactable = false; }},
      {"covered",
       [](engine::Object& b, engine::World& w) {
         // Joins the button's parent after the button and stretches over it, so the cover takes
         // the touch. The reset below finds it by this name.
         engine::Object& cover = w.CreateObject("Cover");
         cover.SetParent(b.Parent());
         cover.AddComponent<engine::RectTransform>().Stretch();
         cover.AddComponent<engine::Image>();
       }},
      {"dispatcher off",
       [](engine::Object&, engine::World& w) { w.FindObjectOfType<engine::EventSystem>()->SetEnabled(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.hide(*button, world);
    // The last check of this test needs a tap within 0.7 s, so none in a full second means the
    // button was refused, not that the player was still reacting.
    EXPECT_EQ(TapFor(1.0), 0);
    EXPECT_EQ(clicks, 0);
    // Back as it was for the next case.
    button->transform.localScale = glm::vec3(1.0f);
    // The resets run after every case, whichever one it was. A new case that changes something
    // else needs its own reset here, or it would keep the button out of reach for the cases after
    // it.
    button->GetComponent<engine::Button>()->interactable = true;
    world.FindObjectOfType<engine::EventSystem>()->SetEnabled(true);
    if (engine::Object* cover = world.Find("Cover")) world.Destroy(*cover);
    world.Tick();
  }
  EXPECT_GE(TapFor(0.7), 1) << "reachable again";
}

// A screen of its own, as a page or a menu would bring.
class ButtonRoutine : public AutoplayRoutine {
 public:
  // The button belongs to the world; the routine only points at it, so the button must outlive the
  // routine.
  explicit ButtonRoutine(engine::Object* button) : button_(button) {}
  const char* Name() const override { return "test screen"; }
  // Follows the button's active state, so deactivating the button takes this screen away.
  bool Showing(engine::World&) const override { return button_->ActiveInHierarchy(); }
  void Act(AutoplayHands& hands) override { hands.Tap(button_); }

 private:
  engine::Object* button_;
};

TEST_F(AutoPlayerTest, TheRoutineOfTheScreenThatShowsActs) {
  world.RunFor(1.0);
  EXPECT_EQ(player->CurrentRoutine(), "") << "no level, no screen it knows";
  // Ownership of the routine passes to the player.
  player->AddRoutine(std::make_unique<ButtonRoutine>(button), "info page");
  world.RunFor(1.0);
  EXPECT_EQ(player->CurrentRoutine(), "test screen");
  EXPECT_EQ(clicks, 1);
  button->SetActive(false);
  // One tick is enough for the player to notice that the screen has gone and drop the routine.
  world.Tick();
  EXPECT_EQ(player->CurrentRoutine(), "");
}

}  // namespace
