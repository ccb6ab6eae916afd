// Once a level is won or lost, nothing that would go on with the ride does: not the closing
// info page, the pause dialog's resume, a rescue granted late, a reset, the countdown running
// out, nor an empty tank. Every way of ending against every such path, in the real game scene.
#include <gtest/gtest.h>

#include "game/pages/TimerScript.h"
#include "game/session/PassengerInfoPage.h"
#include "tests/game/session/SessionWorld.h"

namespace {

using Status = GameManager::GameStatus;

enum class Ending { RewardPage, Failed, OutOfTimeGivenUp };
enum class Path {
  InfoPageClosed,
  PauseResumed,
  Revived,
  Refuelled,
  ResetAll,
  CountdownAtZero,
  TankEmpty,
  CheckUnderWay
};

struct EndCase {
  Ending ending;
  Path path;
};
void PrintTo(const EndCase& c, std::ostream* os) {
  *os << static_cast<int>(c.ending) << "/" << static_cast<int>(c.path);
}

class LevelEndTest : public SessionWorld, public ::testing::WithParamInterface<EndCase> {
 protected:
  // Level 3 driving, the countdown counting.
  void SetUp() override {
    Open(2);
    Game()->StartCar();
    Car()->SetFuelConsumption(true);
    world.RunFor(1.1);
    ASSERT_TRUE(Countdown()->canCount);
  }

  void End(Ending ending) {
    switch (ending) {
      case Ending::RewardPage:  // the last passenger delivered: the drop froze the taxi
        Ride()->StartSequence(Game()->StopingCar());
        world.RunFor(0.2);
        engine::SetShown(Ui()->RewardPage, true);
        break;
      case Ending::Failed:  // a crash, the second time-out, the out-of-fuel give-up
        Game()->Setstatus(Status::FAILED);
        break;
      case Ending::OutOfTimeGivenUp:  // the dialog's give-up shows the failed page, the status stays
        Countdown()->runningTimer = 0.0f;
        world.RunFor(0.1);
        ASSERT_TRUE(Shown(Ui()->OutOfTime));
        world.RunFor(0.3);  // past the input gate
        Ui()->OutOfTime->GetComponent<TimerScript>()->Close();
        ASSERT_TRUE(Shown(Ui()->FailedPage));
        break;
    }
    world.RunFor(0.3);
  }

  void Try(Path path) {
    switch (path) {
      case Path::InfoPageClosed:
        engine::SetShown(Ui()->PassengerInfoPage, true);
        world.Tick();
        Ui()->PassengerInfoPage->GetComponentInChildren<PassengerInfoPage>()->CloseBtn();
        break;
      case Path::PauseResumed:
        Game()->Setstatus(Status::PAUSED);
        Game()->Setstatus(Status::PAUSERESUME);
        break;
      case Path::Revived: Game()->Setstatus(Status::REVIVE); break;
      case Path::Refuelled: Game()->Setstatus(Status::RESUME); break;
      case Path::ResetAll: Game()->Setstatus(Status::RESETALL); break;
      case Path::CountdownAtZero:
        Countdown()->runningTimer = 0.0f;
        Countdown()->doOnce = false;
        break;
      case Path::TankEmpty: Car()->SetFuelTank(0.0f); break;
      case Path::CheckUnderWay: break;  // the tank ran dry before the end (below)
    }
  }
};

TEST_P(LevelEndTest, NothingGoesOnWithTheRideOrOffersARescue) {
  const EndCase& c = GetParam();
  if (c.path == Path::CheckUnderWay) {
    Car()->SetFuelTank(0.0f);
    world.RunFor(0.5);  // the out-of-fuel check waits its 1.5 s
    ASSERT_FALSE(Shown(Ui()->OutOfFuel));
  }
  End(c.ending);
  const float left = Countdown()->runningTimer;
  Try(c.path);
  world.RunFor(3.0);
  EXPECT_FALSE(Countdown()->canCount);
  EXPECT_FLOAT_EQ(Countdown()->runningTimer, c.path == Path::CountdownAtZero ? 0.0f : left) << "the countdown stands";
  EXPECT_FALSE(Shown(Ui()->OutOfTime));
  EXPECT_FALSE(Shown(Ui()->OutOfFuel));
  EXPECT_TRUE(Body()->IsKinematic()) << "the taxi stays where the level ended";
  EXPECT_FALSE(Car()->EngineRunning());
}

std::vector<EndCase> EveryEndAndPath() {
  std::vector<EndCase> cases;
  for (Ending ending : {Ending::RewardPage, Ending::Failed, Ending::OutOfTimeGivenUp}) {
    for (Path path : {Path::InfoPageClosed, Path::PauseResumed, Path::Revived, Path::Refuelled, Path::ResetAll,
                      Path::CountdownAtZero, Path::TankEmpty, Path::CheckUnderWay}) {
      cases.push_back({ending, path});
    }
  }
  return cases;
}
INSTANTIATE_TEST_SUITE_P(Everything, LevelEndTest, ::testing::ValuesIn(EveryEndAndPath()));

}  // namespace
