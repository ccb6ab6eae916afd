#include <gtest/gtest.h>

#include "engine/ui/Widgets.h"
#include "game/core/Constants.h"
#include "game/core/InputManager.h"
#include "GameFixture.h"

using Velmora::InputManager;

// A gated button in the middle of the screen.
class InputGateTest : public GameFixture {
 protected:
  engine::UiInput input{world};
  int acted = 0;
  glm::vec2 centre{960, 540};

  void SetUp() override { AddGatedButton(); }
  void AddGatedButton() {
    engine::Object* canvas = world.Find("Canvas");
    engine::Object& button = world.CreateObject("Play");
    button.SetParent(canvas);
    button.AddComponent<engine::RectTransform>().Place({0.5f, 0.5f}, {0, 0}, {200, 100});
    button.AddComponent<engine::Image>();
    button.AddComponent<engine::Button>().onClick.Add(this, [this] {
      if (!InputManager::Instance()->canInput()) return;
      ++acted;
    });
  }
  int Clicks() { return Heard().StartsOf("ButtonClick"); }
};

TEST_F(InputGateTest, SecondTapWithinTheBlockReachesNothingALaterOneActs) {
  input.Tap(centre);
  EXPECT_EQ(acted, 1);
  EXPECT_EQ(Clicks(), 1);
  world.RunFor(0.1);
  input.Tap(centre);
  EXPECT_EQ(acted, 1);
  EXPECT_EQ(Clicks(), 1);
  world.RunFor(0.2);  // 0.3 s after the first tap
  input.Tap(centre);
  EXPECT_EQ(acted, 2);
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
  AddGatedButton();
  input.Tap(centre);
  EXPECT_EQ(acted, 2);
  auto* dispatcher = world.FindObjectOfType<engine::EventSystem>();
  ASSERT_NE(dispatcher, nullptr);
  world.RunFor(0.1);
  EXPECT_FALSE(dispatcher->Enabled()) << "the gate closed the new scene's dispatcher";
}
