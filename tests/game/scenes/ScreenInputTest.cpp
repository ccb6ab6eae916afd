// Keys and pad buttons belong to the screen on top, through the real input system and the
// game's real scenes: a full-screen ad, a dialog or a page takes them, nothing under it hears
// them, the driving inputs act only while the driving controls are on top, and a key held
// when a screen changes does nothing until it is pressed again.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/input/InputSystem.h"
#include "engine/physics/Colliders.h"
#include "engine/services/ads/AdViewSystem.h"
#include "engine/ui/Layout.h"
#include "engine/vehicle/VehicleController.h"
#include "game/core/Constants.h"
#include "game/core/StaticDataHandler.h"
#include "game/overlays/GlobalUIController.h"
#include "game/session/GameManager.h"
#include "game/session/GameUI.h"
#include "game/session/Timer.h"
#include "tests/game/overlays/GameWorld.h"
#include "tests/support/KeyPress.h"

namespace {

using Velmora::Constants;

class ScreenInputTest : public testing_support::GameWorld {
 public:
  // The cases of the table below are free functions that reach in.
  using GameWorld::Network;
  using ServicesWorld::world;

  // The game as it starts, with its full-screen ads on screen as the game shows them.
  void StartGame(engine::AdNetworkBehaviour ads = {.latencySeconds = 0.5}, bool offline = true) {
    GameWorld::StartGame(ads, offline);
    world->AddSystem(std::make_unique<engine::AdViewSystem>(Network()));
  }

  engine::InputSystem& Keys() { return engine::InputSystem::Of(*world); }
  void Press(const char* control) { testing_support::PressControl(*world, control); }
  void Hold(const char* control) {
    Keys().SetControl(control, 1.0f);
    world->Tick();
  }
  void Release(const char* control) {
    Keys().SetControl(control, 0.0f);
    world->Tick();
  }
  // A finger's tap on the named object, through the game's own dispatcher.
  void TapOn(engine::Object* object) {
    ASSERT_NE(object, nullptr);
    engine::UiInput& ui = Keys().Ui();
    const glm::vec2 centre = engine::ScreenRect(*object, ui.ScreenSize()).Center();
    ASSERT_TRUE(ui.Tap({centre.x, ui.ScreenSize().y - centre.y})) << object->name;
  }
  // Lets the input gate of the last tap or press open again.
  void PastTheGate() { world->RunFor(0.3); }
  bool RunUntil(const std::function<bool()>& done, double limit) {
    const double end = world->Time() + limit;
    while (!done()) {
      if (world->Time() > end) return false;
      world->Tick();
    }
    return true;
  }

  // The start screen, with the launch interstitial loaded.
  void ReachStartScreen() {
    StartGame({.latencySeconds = 0.5}, /*offline=*/false);
    world->RunFor(6.1);
    ASSERT_TRUE(engine::IsShown(Overlays().startScreen));
  }
  // The third level, its passenger's call answered and the taxi released.
  void Drive() {
    StartGame();
    world->RunFor(3.0);  // the ads have loaded
    Velmora::StaticDataHandler::Instance()->SelectedLevel = 2;
    world->LoadScene(Constants::GAME_SCENE);
    world->Tick();
    ASSERT_TRUE(RunUntil([this] { return Shown(Ui().DailerButton); }, 10.0));
    PastTheGate();
    Press("Key:Q");
    ASSERT_TRUE(Shown(Ui().DailerPanel));
    ASSERT_TRUE(RunUntil([this] { return !Shown(Ui().DailerPanel); }, 10.0));
    world->RunFor(1.5);
    ASSERT_TRUE(Game().MainCanvas->IsActiveAndEnabled());
  }
  // The full-screen ad up now, closed by the network as soon as it may close.
  void CloseAdWhenItCan() {
    if (Network().Showing() == nullptr) return;
    world->RunFor(Network().Showing()->SecondsUntilClosable() + 0.1);
    Network().CloseShowing();
    world->RunFrames(2);
  }
  void WaitUntilTheAdCanClose() {
    ASSERT_NE(Network().Showing(), nullptr);
    world->RunFor(Network().Showing()->SecondsUntilClosable() + 0.1);
  }

  Velmora::GlobalUIController& Overlays() { return *Velmora::GlobalUIController::Instance(); }
  GameManager& Game() { return *GameManager::_instance.Get(); }
  GameUI& Ui() { return *GameUI::instance.Get(); }
  engine::VehicleController& Car() { return *Game().Car(); }
  float Speed() { return Car().Speed(); }
  bool Counting() { return Timer::instance.Get() != nullptr && Timer::instance->canCount; }
  static bool Shown(const engine::Ref<engine::Object>& object) { return engine::IsShown(object); }
};

struct KeyCase {
  const char* name;
  // Puts the screen up (with taps and the game's own calls, as a player gets there).
  std::function<void(ScreenInputTest&)> arrange;
  // The keys, and what must hold after them.
  std::function<void(ScreenInputTest&)> actAndCheck;
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class ScreenInputCases : public ScreenInputTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(ScreenInputCases, OnlyTheScreenOnTopHearsTheKeys) {
  const KeyCase& c = GetParam();
  c.arrange(*this);
  if (HasFatalFailure()) return;
  c.actAndCheck(*this);
}

// The level page `page` of GameUI up over the driving: P and Escape do not reach the pause
// button under it.
KeyCase PauseKeysUnder(const char* name, engine::Ref<engine::Object> GameUI::*page) {
  return {name, [](ScreenInputTest& t) { t.Drive(); },
          [page](ScreenInputTest& t) {
            engine::SetShown(t.Ui().*page, true);
            t.world->RunFor(1.5);
            t.CloseAdWhenItCan();  // a page may bring an interstitial of its own
            t.PastTheGate();
            t.Press("Key:P");
            t.Press("Key:Escape");
            t.Press("Pad:Start");
            EXPECT_FALSE(ScreenInputTest::Shown(t.Ui().PausePage));
            EXPECT_TRUE(ScreenInputTest::Shown(t.Ui().*page));
          }};
}

const KeyCase kCases[] = {
    {"EscapeOnTheLaunchInterstitialClosesItOnceItCanAndOpensNothing",
     [](ScreenInputTest& t) {
       t.ReachStartScreen();
       t.TapOn(t.Overlays().startScreen->FindDescendant("TapToStart"));
       t.world->RunFrames(3);
       ASSERT_NE(t.Network().Showing(), nullptr);
     },
     [](ScreenInputTest& t) {
       t.Press("Key:Escape");  // before its close button shows: nothing
       ASSERT_NE(t.Network().Showing(), nullptr);
       EXPECT_FALSE(engine::IsShown(t.Overlays().exitScreen));
       t.WaitUntilTheAdCanClose();
       t.Press("Key:Escape");
       EXPECT_EQ(t.Network().Showing(), nullptr);
       t.world->RunFor(0.5);
       EXPECT_EQ(t.world->ActiveSceneName(), Constants::HOME);
       EXPECT_FALSE(engine::IsShown(t.Overlays().exitScreen)) << "the press ended with the ad";
     }},
    {"ReturnOnTheLaunchInterstitialClosesItOnceItCan",
     [](ScreenInputTest& t) {
       t.ReachStartScreen();
       t.Press("Key:Return");  // the first press acts: the start screen's button
       t.world->RunFrames(3);
       ASSERT_NE(t.Network().Showing(), nullptr);
     },
     [](ScreenInputTest& t) {
       t.Press("Key:Return");
       ASSERT_NE(t.Network().Showing(), nullptr) << "not before its close button shows";
       t.WaitUntilTheAdCanClose();
       t.Press("Key:Return");
       EXPECT_EQ(t.Network().Showing(), nullptr);
     }},
    {"EscapeOnARewardedVideoDoesNotPause",
     [](ScreenInputTest& t) {
       t.Drive();
       GameManager::TimeRanOut(0);
       t.world->RunFor(1.5);
       t.TapOn(t.Ui().OutOfTime->FindDescendant("watchvideo"));
       ASSERT_TRUE(t.RunUntil([&t] { return t.Network().Showing() != nullptr; }, 5.0));
     },
     [](ScreenInputTest& t) {
       t.Press("Key:Escape");
       t.Press("Key:P");
       EXPECT_FALSE(ScreenInputTest::Shown(t.Ui().PausePage));
       EXPECT_NE(t.Network().Showing(), nullptr);
     }},
    {"ReturnClosingThePauseInterstitialDoesNotAnswerThePhone",
     [](ScreenInputTest& t) {
       t.StartGame();
       t.world->RunFor(3.0);
       Velmora::StaticDataHandler::Instance()->SelectedLevel = 2;
       t.world->LoadScene(Constants::GAME_SCENE);
       t.world->Tick();
       ASSERT_TRUE(t.RunUntil([&t] { return ScreenInputTest::Shown(t.Ui().DailerButton); }, 10.0));
       // The first pause asks for the pause interstitial, the second shows it.
       for (int pause = 0; pause < 2; ++pause) {
         t.PastTheGate();
         t.TapOn(t.world->Find("PauseButton"));
         if (pause == 1) break;
         t.world->RunFor(1.2);
         t.TapOn(t.Ui().PausePage->FindDescendant("ContinueBtn"));
         t.world->RunFor(1.0);
       }
       t.world->RunFrames(2);
       ASSERT_NE(t.Network().Showing(), nullptr) << "the pause interstitial";
       t.WaitUntilTheAdCanClose();
     },
     [](ScreenInputTest& t) {
       t.Press("Key:Return");
       EXPECT_EQ(t.Network().Showing(), nullptr);
       EXPECT_TRUE(ScreenInputTest::Shown(t.Ui().PausePage)) << "the pause dialog under the ad stays";
       EXPECT_FALSE(ScreenInputTest::Shown(t.Ui().DailerPanel));
     }},
    {"PauseKeysAtTheOutOfTimeDialog",
     [](ScreenInputTest& t) {
       t.Drive();
       GameManager::TimeRanOut(0);
       t.world->RunFor(1.5);
     },
     [](ScreenInputTest& t) {
       t.Press("Key:P");
       t.Press("Key:Escape");
       EXPECT_FALSE(ScreenInputTest::Shown(t.Ui().PausePage));
       EXPECT_TRUE(ScreenInputTest::Shown(t.Ui().OutOfTime));
     }},
    PauseKeysUnder("PauseKeysUnderTheRewardPage", &GameUI::RewardPage),
    PauseKeysUnder("PauseKeysUnderTheCompletePage", &GameUI::CompletePage),
    PauseKeysUnder("PauseKeysUnderTheFailedPage", &GameUI::FailedPage),
    PauseKeysUnder("PauseKeysUnderTheInfoPage", &GameUI::PassengerInfoPage),
    {"GasHeldDuringBoardingDoesNotMoveTheTaxi",
     [](ScreenInputTest& t) {
       t.Drive();
       engine::Object* pickup = t.world->FindWithTag(Constants::PickupPoint);
       ASSERT_NE(pickup, nullptr);
       // The taxi reaches the pick-up point: placed there, the passenger on the way.
       t.Car().GetObject().transform.SetPosition(pickup->transform.Position());
       t.Car().GetRigidbody()->SetVelocity(glm::vec3(0.0f));
       t.world->RunFor(2.0);
       ASSERT_FALSE(t.Game().MainCanvas->IsActiveAndEnabled());
     },
     [](ScreenInputTest& t) {
       const glm::vec3 placed = t.Car().GetObject().transform.Position();
       t.Hold("Key:W");
       t.world->RunFor(3.0);
       EXPECT_LT(glm::distance(t.Car().GetObject().transform.Position(), placed), 0.5f);
       EXPECT_LT(t.Speed(), 1.0f);
       t.Release("Key:W");
     }},
    {"GasUnderTheInfoPageDoesNotMoveTheTaxi",
     [](ScreenInputTest& t) {
       t.Drive();
       engine::SetShown(t.Ui().PassengerInfoPage, true);
       t.world->RunFor(1.0);
     },
     [](ScreenInputTest& t) {
       EXPECT_FALSE(t.Counting());
       t.Hold("Key:W");
       t.world->RunFor(2.0);
       EXPECT_LT(t.Speed(), 1.0f);
       t.Release("Key:W");
     }},
    {"KeysHeldWhenAPageOpensWaitForTheNextPress", [](ScreenInputTest& t) { t.Drive(); },
     [](ScreenInputTest& t) {
       t.Hold("Key:W");
       t.Hold("Key:Return");
       engine::SetShown(t.Ui().PassengerInfoPage, true);
       t.world->RunFor(1.5);
       EXPECT_TRUE(ScreenInputTest::Shown(t.Ui().PassengerInfoPage)) << "a held Return does not press its button";
       t.Release("Key:Return");
       t.Press("Key:Return");  // pressed again, it does
       ASSERT_FALSE(ScreenInputTest::Shown(t.Ui().PassengerInfoPage));
       t.world->RunFor(2.0);
       EXPECT_LT(t.Speed(), 1.0f) << "W, held since before the page, does not drive";
       t.Release("Key:W");
       t.Hold("Key:W");
       t.world->RunFor(2.0);
       EXPECT_GT(t.Speed(), 5.0f) << "pressed again, it drives";
       t.Release("Key:W");
     }},
};

INSTANTIATE_TEST_SUITE_P(Screens, ScreenInputCases, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<KeyCase>& test) { return std::string(test.param.name); });

}  // namespace
