#include <gtest/gtest.h>

#include "engine/ui/Widgets.h"
#include "game/core/Constants.h"
#include "game/core/InputManager.h"
#include "GameFixture.h"

using Velmora::InputManager;

// A button in the middle of the screen with two handlers: a gated one that counts the actions
// and an ungated one that counts every tap the dispatcher delivers (as the few ungated buttons
// of the game see them).
class InputGateTest : public GameFixture {
 protected:
  engine::UiInput input{world};
  int acted = 0;
  int delivered = 0;
  glm::vec2 centre{960, 540};

  void SetUp() override { AddButton(); }
  void AddButton() {
    // On a canvas of its own over everything else: the start-up scene puts its loading overlay
    // over the screen at 3 s.
    engine::Object* canvas = &world.CreateObject("TestCanvas");
    canvas->AddComponent<engine::Canvas>().sortingOrder = 1000;
    canvas->AddComponent<engine::RectTransform>();
    engine::Object& button = world.CreateObject("Play");
    button.SetParent(canvas);
    button.AddComponent<engine::RectTransform>().Place({0.5f, 0.5f}, {0, 0}, {200, 100});
    button.AddComponent<engine::Image>();
    engine::Button& widget = button.AddComponent<engine::Button>();
    widget.onClick.Add(&delivered, [this] { ++delivered; });
    widget.onClick.Add(this, [this] {
      if (!InputManager::Instance()->canInput()) return;
      ++acted;
    });
  }
  int Clicks() { return Heard().StartsOf("ButtonClick"); }
};

TEST_F(InputGateTest, SecondTapWithinTheBlockReachesNothingALaterOneActs) {
  input.Tap(centre);
  EXPECT_EQ(acted, 1);
  EXPECT_EQ(delivered, 1);
  EXPECT_EQ(Clicks(), 1);
  world.RunFor(0.1);
  input.Tap(centre);
  EXPECT_EQ(delivered, 1) << "the dispatcher is off while the gate is closed";
  EXPECT_EQ(acted, 1);
  EXPECT_EQ(Clicks(), 1);
  world.RunFor(0.2);  // 0.3 s after the first tap
  input.Tap(centre);
  EXPECT_EQ(delivered, 2);
  EXPECT_EQ(acted, 2);
}

// A tap whose handler loads a scene: in the new scene the gate is still closed, and its
// dispatcher must be off from the moment the scene is there, or an ungated button of the new
// scene could act before the gate reopens.
TEST_F(InputGateTest, ANewSceneLoadedWhileTheGateIsClosedHasItsDispatcherOff) {
  for (bool async : {false, true}) {
    SCOPED_TRACE(async ? "loaded in the background" : "loaded at once");
    world.RunFor(0.3);
    input.Tap(centre);
    ASSERT_FALSE(InputManager::Instance()->isTouchAvailable);
    if (async) {
      auto load = world.LoadSceneAsync(Velmora::Constants::HOME);
      while (!load->IsDone()) world.Tick();
    } else {
      world.LoadScene(Velmora::Constants::HOME);
    }
    auto* dispatcher = world.FindObjectOfType<engine::EventSystem>();
    ASSERT_NE(dispatcher, nullptr);
    EXPECT_FALSE(dispatcher->Enabled());
    delivered = 0;
    AddButton();
    input.Tap(centre);
    EXPECT_EQ(delivered, 0) << "an ungated button of the new scene was reached";
    world.RunFor(0.3);
    EXPECT_TRUE(dispatcher->Enabled());
    input.Tap(centre);
    EXPECT_EQ(delivered, 1);
  }
}

// The gate switches the dispatcher the UI input goes through (the first one on an active
// object), not one that sits on a hidden object earlier in the scene.
TEST_F(InputGateTest, WithTwoDispatchersTheGateSwitchesTheOneInUse) {
  world.RegisterScene("TwoDispatchers", [](engine::Scene& scene) {
    engine::Object& spare = scene.CreateObject("SpareEventSystem");
    spare.AddComponent<engine::EventSystem>();
    spare.SetActive(false);
    scene.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    scene.CreateObject("Canvas").AddComponent<engine::Canvas>();
  });
  world.LoadScene("TwoDispatchers");
  AddButton();
  delivered = 0;
  input.Tap(centre);
  EXPECT_EQ(acted, 1);
  world.RunFor(0.1);
  input.Tap(centre);
  EXPECT_EQ(delivered, 1) << "the dispatcher in use stayed on";
  EXPECT_FALSE(world.Find("EventSystem")->GetComponent<engine::EventSystem>()->Enabled());
}

TEST_F(InputGateTest, CheckWithoutClosingNeitherClicksNorCloses) {
  InputManager* gate = InputManager::Instance();
  EXPECT_TRUE(gate->canInput(0.25f, false));
  EXPECT_TRUE(gate->isTouchAvailable);
  EXPECT_EQ(Clicks(), 0);
  gate->DisableTouch();
  EXPECT_FALSE(gate->canInput(0.25f, false));
  gate->EnableTouch();
  EXPECT_TRUE(gate->isTouchAvailable);
}

TEST_F(InputGateTest, LongerBlockRestartsTheWaitFromItsFullLength) {
  input.Tap(centre);
  world.RunFor(1.0);
  InputManager::Instance()->DisableTouchForDelay(2.0f);
  world.RunFor(1.9);
  EXPECT_FALSE(InputManager::Instance()->isTouchAvailable);
  input.Tap(centre);
  EXPECT_EQ(acted, 1);
  world.RunFor(0.2);
  EXPECT_TRUE(InputManager::Instance()->isTouchAvailable);
  input.Tap(centre);
  EXPECT_EQ(acted, 2);
}

TEST_F(InputGateTest, GateReopensAfterASceneLoadAndDrivesTheNewScenesDispatcher) {
  input.Tap(centre);
  world.LoadScene(Velmora::Constants::HOME);
  world.RunFor(0.3);
  EXPECT_TRUE(InputManager::Instance()->isTouchAvailable);
  AddButton();
  input.Tap(centre);
  EXPECT_EQ(acted, 2);
  auto* dispatcher = world.FindObjectOfType<engine::EventSystem>();
  ASSERT_NE(dispatcher, nullptr);
  world.RunFor(0.1);
  EXPECT_FALSE(dispatcher->Enabled()) << "the gate closed the new scene's dispatcher";
}

// A shut gate taken over by another run opens there at the same moment.
TEST_F(InputGateTest, AShutGateTakenOverOpensAtTheSameMoment) {
  InputManager* gate = InputManager::Instance();
  EXPECT_LT(gate->ReopensAt(), 0.0) << "open";
  gate->DisableTouchForDelay(0.5f);
  const double reopensAt = gate->ReopensAt();
  EXPECT_DOUBLE_EQ(reopensAt, world.Time() + 0.5);
  world.RunFor(0.2);

  gate->RestoreGate(false, reopensAt);  // as a replay brings it back: the same due moment
  world.RunFor(0.25);
  EXPECT_FALSE(gate->isTouchAvailable);
  world.RunFor(0.1);
  EXPECT_TRUE(gate->isTouchAvailable);
  EXPECT_LT(gate->ReopensAt(), 0.0);

  gate->RestoreGate(false, -1.0);  // shut until told
  world.RunFor(2.0);
  EXPECT_FALSE(gate->isTouchAvailable);
  gate->RestoreGate(true, -1.0);
  EXPECT_TRUE(gate->isTouchAvailable);
}
