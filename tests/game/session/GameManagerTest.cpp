// The session controller: what each status does to the taxi, the countdown and the pages; the
// freeze that follows 0.1 s later; the out-of-fuel check; the start/stop and phone buttons.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Widgets.h"
#include "game/ui/Icons.h"
#include "game/ui/KitComponents.h"
#include "game/ui/Style.h"
#include "tests/game/session/SessionWorld.h"
#include "tests/support/KeyPress.h"

namespace {

using Status = GameManager::GameStatus;

class GameManagerTest : public SessionWorld {
 protected:
  // Level 3 with the taxi released, its engine running and the countdown counting.
  void OpenDriving() {
    Open(2);
    Game()->StartCar();
    Car()->SetFuelConsumption(true);
    world.RunFor(1.1);
    ASSERT_TRUE(Car()->EngineRunning());
    ASSERT_FALSE(Body()->IsKinematic());
    ASSERT_TRUE(Countdown()->canCount);
  }
};

struct StatusCase {
  Status status;
  bool fromPause;  // set PAUSED first, as the pause dialog's resume follows it
  bool engineOn;   // 1.2 s later, after any engine start has finished
  bool kinematic;  // frozen
  bool counting;
  bool consumption;
  bool failedPage;
};
void PrintTo(const StatusCase& c, std::ostream* os) {
  *os << "status " << static_cast<int>(c.status) << (c.fromPause ? " after a pause" : "");
}

class StatusTableTest : public GameManagerTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(StatusTableTest, ActsOnTaxiCountdownAndPages) {
  const StatusCase& c = GetParam();
  OpenDriving();
  if (c.fromPause) {
    Game()->Setstatus(Status::PAUSED);
    world.RunFor(0.5);
    ASSERT_TRUE(Body()->IsKinematic());
  }
  Game()->Setstatus(c.status);
  world.RunFor(1.2);
  EXPECT_EQ(EngineOn(), c.engineOn);
  EXPECT_EQ(Body()->IsKinematic(), c.kinematic);
  EXPECT_EQ(Countdown()->canCount, c.counting);
  EXPECT_EQ(Car()->FuelConsumption(), c.consumption);
  EXPECT_EQ(Shown(Ui()->FailedPage), c.failedPage);
  if (c.kinematic) {
    EXPECT_EQ(Car()->Speed(), 0.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryStatus, StatusTableTest,
                         ::testing::Values(
                             //         status                 pause  engine kinem  count  fuel   failed
                             StatusCase{Status::PAUSED, false, false, true, false, false, false},
                             StatusCase{Status::REVIVE, false, true, false, true, true, false},
                             StatusCase{Status::RESUME, false, true, false, true, true, false},
                             StatusCase{Status::FAILED, false, false, true, false, false, true},
                             StatusCase{Status::COMPLETED, false, false, true, false, false, false},
                             StatusCase{Status::PRECOMPLETED, false, false, false, true, true, false},
                             StatusCase{Status::OUTOFFUEL, false, false, true, false, true, false},
                             StatusCase{Status::TIMEUP, false, false, true, true, true, false},
                             StatusCase{Status::RESETALL, false, false, true, true, true, false},
                             StatusCase{Status::STOPCAR, false, false, true, true, true, false},
                             StatusCase{Status::PAUSERESUME, true, true, false, true, true, false},
                             StatusCase{static_cast<Status>(11), false, true, false, true, true, false},
                             StatusCase{static_cast<Status>(-1), false, true, false, true, true, false}));

TEST_F(GameManagerTest, TheFreezeTakesEffectATenthOfASecondLater) {
  OpenDriving();
  Car()->useControls = false;
  Car()->input.gas = 1.0f;
  world.RunFor(2.0);
  ASSERT_GT(Car()->Speed(), 5.0f);
  Game()->Setstatus(Status::STOPCAR);
  world.RunFor(0.08);
  EXPECT_FALSE(Body()->IsKinematic());
  EXPECT_GT(Car()->Speed(), 5.0f);
  world.RunFor(0.04);
  EXPECT_TRUE(Body()->IsKinematic());
  EXPECT_EQ(Car()->Speed(), 0.0f);
  // STOPCAR started the engine in the same call; the freeze turned it off again.
  EXPECT_FALSE(EngineOn());
}

TEST_F(GameManagerTest, ResumeFillsTheTankTo20AndReviveAddsTwoMinutesToWhatIsLeft) {
  OpenDriving();
  for (const float tank : {3.0f, 80.0f}) {
    Car()->SetFuelTank(tank);
    Game()->Setstatus(Status::RESUME);
    EXPECT_EQ(Car()->FuelTank(), 20.0f) << "from " << tank;
  }
  for (const float left : {0.0f, 33.5f}) {
    Countdown()->runningTimer = left;
    Countdown()->doOnce = true;
    const float added = Countdown()->extraTimeAdded;
    Game()->Setstatus(Status::REVIVE);
    EXPECT_FLOAT_EQ(Countdown()->runningTimer, left + 120.0f);
    EXPECT_FLOAT_EQ(Countdown()->extraTimeAdded, added + 120.0f);
    EXPECT_FALSE(Countdown()->doOnce);
  }
}

TEST_F(GameManagerTest, ResetAllPutsTheLevelTimeBackAndHidesThePassengers) {
  OpenDriving();
  Countdown()->runningTimer = 12.0f;
  Countdown()->canCount = false;
  for (const auto& figure : Ride()->Inside_passengers) figure->SetActive(true);
  Game()->Setstatus(Status::RESETALL);
  EXPECT_FLOAT_EQ(Countdown()->runningTimer, static_cast<float>(Game()->time[2]));
  EXPECT_TRUE(Countdown()->canCount);
  for (const auto& figure : Ride()->Inside_passengers) EXPECT_FALSE(figure->ActiveSelf());
}

TEST_F(GameManagerTest, FailedAgainKeepsThePageAndFreezesAgain) {
  OpenDriving();
  Game()->Setstatus(Status::FAILED);
  world.RunFor(0.5);
  ASSERT_TRUE(Shown(Ui()->FailedPage));
  Body()->SetKinematic(false);
  Game()->Setstatus(Status::FAILED);
  world.RunFor(0.2);
  EXPECT_TRUE(Shown(Ui()->FailedPage));
  EXPECT_TRUE(Body()->IsKinematic());
}

TEST_F(GameManagerTest, AnEmptyTankWhileRollingStopsTheTaxiDeadAndOffersFuel) {
  OpenDriving();
  Car()->useControls = false;
  Car()->input.gas = 1.0f;
  world.RunFor(2.0);
  ASSERT_GT(Car()->Speed(), 5.0f);
  Car()->SetFuelTank(0.0f);
  world.RunFor(1.4);
  EXPECT_FALSE(Shown(Ui()->OutOfFuel));
  EXPECT_FALSE(EngineOn());  // the controller cuts the engine at once
  world.RunFor(0.12);
  EXPECT_TRUE(Shown(Ui()->OutOfFuel));
  world.RunFor(0.12);  // the freeze that the check starts with the dialog
  EXPECT_TRUE(Body()->IsKinematic());
  EXPECT_EQ(Car()->Speed(), 0.0f);
  // The countdown keeps counting while the dialog is open.
  EXPECT_TRUE(Countdown()->canCount);
}

// How many lines of the captured log hold `text`.
int LinesWith(const std::string& log, const std::string& text) {
  int count = 0;
  for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + text.size())) ++count;
  return count;
}

// The log kept for a test to read.
struct CapturedLog {
  CapturedLog() {
    engine::log::SetQuiet(true);
    engine::log::SetCapture(true);
  }
  ~CapturedLog() {
    engine::log::SetCapture(false);
    engine::log::SetQuiet(false);
  }
};

TEST_F(GameManagerTest, OneEmptyTankRunsOneCheckSoARescueGrantedAtOnceHolds) {
  OpenDriving();
  const CapturedLog log;
  Car()->useControls = false;
  Car()->input.gas = 1.0f;
  world.RunFor(2.0);
  Car()->SetFuelTank(0.0f);
  ASSERT_TRUE(RunUntil([&] { return Shown(Ui()->OutOfFuel); }, 2.0));
  world.RunFor(0.2);  // the check's own freeze
  ASSERT_TRUE(Body()->IsKinematic());
  // The rescue comes at once (a short video): the ride goes on as the out-of-fuel grant has it.
  Game()->Setstatus(Status::RESUME);
  Ui()->OutOfFuel->SetActive(false);
  world.RunFor(2.0);
  EXPECT_FALSE(Shown(Ui()->OutOfFuel));
  EXPECT_FALSE(Body()->IsKinematic());
  EXPECT_TRUE(EngineOn());
  EXPECT_EQ(LinesWith(engine::log::TakeCaptured(), "Checking_OutOfFuel"), 1);
}

TEST_F(GameManagerTest, FreezesTellOfTheStopOnlyWhenTheTaxiChanges) {
  OpenDriving();
  const CapturedLog log;
  for (int i = 0; i < 3; ++i) Game()->Setstatus(Status::STOPCAR);  // a burst of freezes
  world.RunFor(0.3);
  ASSERT_TRUE(Body()->IsKinematic());
  std::string lines = engine::log::TakeCaptured();
  EXPECT_EQ(LinesWith(lines, "StopingCar: the taxi stops"), 1);
  EXPECT_EQ(LinesWith(lines, "StopingCar: the taxi stands"), 1);
  Game()->Setstatus(Status::PAUSED);  // standing already
  world.RunFor(0.3);
  EXPECT_EQ(LinesWith(engine::log::TakeCaptured(), "StopingCar"), 0);
  Game()->StartCar();
  Game()->Setstatus(Status::PAUSED);  // moving again: told again
  world.RunFor(0.3);
  lines = engine::log::TakeCaptured();
  EXPECT_EQ(LinesWith(lines, "StopingCar: the taxi stops"), 1);
  EXPECT_EQ(LinesWith(lines, "StopingCar: the taxi stands"), 1);
}

TEST_F(GameManagerTest, StartStopTogglesTheEngineItsColourAndItsSign) {
  Open(2);
  const auto* look = Ui()->startNstopBtn->GetComponent<kit::ButtonLook>();
  ASSERT_NE(look, nullptr);
  const engine::Image* sign = nullptr;
  for (const engine::Image* image : Ui()->startNstopBtn->GetComponentsInChildren<engine::Image>(true)) {
    if (image->sprite.rfind("icon/", 0) == 0) sign = image;
  }
  ASSERT_NE(sign, nullptr);
  auto expectOff = [&](const char* when) {
    EXPECT_EQ(look->faceColor, GameManager::kEngineOffColor) << when;
    EXPECT_EQ(sign->sprite, kit::IconSprite(kit::Icon::Power)) << when << ": a tap starts it";
    EXPECT_EQ(sign->color, kit::palette::kText) << when;
  };
  expectOff("at the start");
  // The phone call started the engine without touching the toggle: the first tap asks for a
  // running engine again, the second stops it.
  Game()->StartingCar();
  world.RunFor(1.1);
  Game()->enginecontro();
  world.RunFor(1.1);
  EXPECT_TRUE(Car()->EngineRunning());
  EXPECT_EQ(look->faceColor, GameManager::kEngineOnColor);
  EXPECT_EQ(sign->sprite, kit::IconSprite(kit::Icon::Stop)) << "running: a tap stops it";
  EXPECT_EQ(sign->color, GameManager::kEngineStopSign);
  Game()->enginecontro();
  EXPECT_FALSE(EngineOn());
  expectOff("stopped");
  EXPECT_FALSE(Shown(Ui()->MapPointingHand));
}

TEST_F(GameManagerTest, InTheFirstLevelEachStartStopTapMovesTheHandToTheMinimap) {
  Open(0);
  for (int tap = 0; tap < 2; ++tap) {
    Ui()->PointingHand->SetActive(true);
    Ui()->MapPointingHand->SetActive(false);
    Game()->enginecontro();
    EXPECT_TRUE(Shown(Ui()->MapPointingHand)) << "tap " << tap;
    EXPECT_FALSE(Shown(Ui()->PointingHand)) << "tap " << tap;
  }
}

TEST_F(GameManagerTest, StartUpSetsTheLevelsFuelCashAndContent) {
  world.Store().SetInt(Velmora::Constants::TOTAL_CASH, 4321);
  Open(4);
  EXPECT_EQ(Car()->FuelTank(), static_cast<float>(Game()->Fuel[4]));
  EXPECT_EQ(Game()->Totalcash->text, "4321");
  for (std::size_t i = 0; i < Game()->Levels.size(); ++i) {
    EXPECT_EQ(Game()->Levels[i]->ActiveSelf(), i == 4) << "level root " << i;
  }
  const engine::Transform& start = Game()->CarPositions[4]->transform;
  EXPECT_LT(glm::distance(Car()->GetObject().transform.Position(), start.Position()), 0.5f);
}

TEST_F(GameManagerTest, CallerButtonHidesThePhoneAndShowsTheDialer) {
  Open(2);
  Ui()->DailerButton->SetActive(true);
  Game()->CallerBtn();
  EXPECT_FALSE(Shown(Ui()->DailerButton));
  EXPECT_TRUE(Shown(Ui()->DailerPanel));
}

}  // namespace

namespace {

// Keyboard and gamepad stand for the HUD's buttons, only while the button is there to tap.
TEST_F(GameManagerTest, KeysActLikeTapsOnTheirButtons) {
  Open(2);
  auto press = [&](const char* control) { testing_support::PressControl(world, control); };
  ASSERT_FALSE(Shown(Ui()->DailerButton));
  press("Key:Q");
  EXPECT_FALSE(Shown(Ui()->DailerPanel)) << "no phone button yet";
  ASSERT_TRUE(RunUntil([&] { return Shown(Ui()->DailerButton); }, 5.0));
  world.RunFor(0.3);  // the phone comes up through the input gate, which lets taps through after 0.25 s
  press("Pad:A");
  EXPECT_TRUE(Shown(Ui()->DailerPanel));
  ASSERT_TRUE(RunUntil([&] { return !Shown(Ui()->DailerPanel); }, 5.0));
  world.RunFor(1.1);
  ASSERT_TRUE(Car()->EngineRunning());
  press("Key:E");  // the toggle asks for a running engine: no change
  press("Pad:RightShoulder");
  world.RunFor(0.3);
  EXPECT_FALSE(EngineOn());
  world.RunFor(0.3);
  press("Key:P");
  EXPECT_TRUE(Shown(Ui()->PausePage));
  EXPECT_FALSE(Countdown()->canCount);
  // The page takes the keyboard once it has popped in, its main button focused: the first
  // Return presses it.
  world.RunFor(1.2);
  press("Key:Return");
  EXPECT_FALSE(Shown(Ui()->PausePage));
  EXPECT_TRUE(Countdown()->canCount);

  Ui()->PassengerInfoPage->SetActive(true);
  world.RunFor(0.5);
  press("Pad:A");
  EXPECT_FALSE(Shown(Ui()->PassengerInfoPage));
}

}  // namespace

namespace {

// The phone button says how to answer in the words of the last input: a finger's tap, or the
// key (or pad button) the controls give the call, as the player has bound it.
TEST_F(GameManagerTest, ThePhoneSaysItsKeyWhileTheKeysAreInUse) {
  Open(2);
  engine::InputSystem& input = engine::InputSystem::Of(world);
  ASSERT_TRUE(RunUntil([&] { return Shown(Ui()->DailerButton); }, 5.0));
  engine::Object* cap = Ui()->DailerButton->FindDescendant("KeyCap");
  ASSERT_NE(cap, nullptr);
  auto answer = [&] { return Ui()->DailerButton->FindDescendant("Answer")->GetComponent<engine::Text>()->text; };
  struct Step {
    const char* control;  // nullptr: a tap somewhere
    const char* says;
    bool capShown;
  };
  const Step steps[] = {
      {nullptr, "Tippen zum Annehmen", false},
      {"Key:F5", "Q drücken zum Annehmen", true},
      {"Pad:X", "A drücken zum Annehmen", true},
      {nullptr, "Tippen zum Annehmen", false},
  };
  for (const Step& step : steps) {
    if (step.control == nullptr) {
      input.PointerDown(0, {5, 5});
      input.PointerUp(0, {5, 5});
    } else {
      input.SetControl(step.control, 1.0f);
      world.Tick();
      input.SetControl(step.control, 0.0f);
    }
    world.Tick();
    EXPECT_EQ(answer(), step.says) << (step.control ? step.control : "tap");
    EXPECT_EQ(cap->ActiveSelf(), step.capShown);
  }
  input.Unbind("Call", "Key:Q");  // as the controls page leaves it with Q moved elsewhere
  input.SetControl("Key:F5", 1.0f);
  world.Tick();
  EXPECT_EQ(answer(), "Enter drücken zum Annehmen");
}

}  // namespace
