// The ride flow through a whole chain of the real level content: the call, the pick-up with its
// fade, placing and boarding, the info pages, the drops, the switching of points and the
// minimap route, and the end of the level; the traffic contact and the level-start table.
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/nav/MinimapRoute.h"
#include "engine/services/localization/Localization.h"
#include "engine/ui/Widgets.h"
#include "game/session/LevelManager.h"
#include "game/session/MinimapRouteDisplay.h"
#include "game/session/PassengerController.h"
#include "game/session/PassengerInfoPage.h"
#include "game/session/Timer.h"
#include "tests/game/session/SessionWorld.h"

namespace {

// Plays levels of the real scene the way a player would: a test opens a level by its index from
// zero, presses the buttons, puts the taxi into the trigger volumes and waits for pages, figures
// and points to change. The waits are either RunUntil with a limit in seconds or fixed runs that
// land just before or after a known delay. AnswerCall gets the taxi ready to drive, DriveInto
// starts a pick-up or a drop, and the Expect helpers compare the scene with the ride's index.
class RideFlowTest : public SessionWorld {
 protected:
  // Looked up at each call, so no pointer is held across the tests that call Open several times.
  LevelManager* Level() const { return LevelManager::instance.Get(); }
  PassengerInfoPage* Info() const { return Ui()->PassengerInfoPage->GetComponentInChildren<PassengerInfoPage>(true); }
  engine::Canvas* MainCanvas() const { return Game()->MainCanvas.Get(); }
  engine::Canvas* InGameCanvas() const { return Game()->InGamecanvas.Get(); }

  // The phone call of a level other than the first two: the button, the tap, the ringing.
  void AnswerCall() {
    ASSERT_TRUE(RunUntil([&] { return Shown(Ui()->DailerButton); }, 5.0));
    Game()->CallerBtn();
    ASSERT_TRUE(Shown(Ui()->DailerPanel));
    ASSERT_TRUE(RunUntil([&] { return !Shown(Ui()->DailerPanel); }, 5.0));
    // The engine is not expected the moment the panel closes, but by 1.1 s later.
    world.RunFor(1.1);
    ASSERT_TRUE(Car()->EngineRunning());
    ASSERT_TRUE(MainCanvas()->IsActiveAndEnabled());
    ASSERT_TRUE(InGameCanvas()->IsActiveAndEnabled());
    ASSERT_TRUE(Shown(Game()->minimap));
  }

  // Puts the taxi into the volume; its trigger fires in the next physics step.
  void DriveInto(const engine::Ref<engine::Object>& volume) {
    // A drop leaves the body kinematic, so it is freed before the taxi is moved.
    Body()->SetKinematic(false);
    Car()->GetObject().transform.SetPosition(volume->transform.Position());
    // Without this, speed left from before could carry the taxi on out of the volume.
    Body()->SetVelocity(glm::vec3(0.0f));
    world.RunFor(0.05);
  }

  // The active points: which pick-ups and drops are shown, and where the route leads.
  void ExpectActive(int pickup, int drop) {
    // An index of -1 stands for none: no i equals it, so every point of that kind has to be
    // hidden. The cast keeps the comparison signed.
    for (std::size_t i = 0; i < Level()->pickUpTriggers.size(); ++i) {
      EXPECT_EQ(Level()->pickUpTriggers[i]->ActiveSelf(), static_cast<int>(i) == pickup) << "pick-up " << i;
      EXPECT_EQ(Level()->DropingTriggers[i]->ActiveSelf(), static_cast<int>(i) == drop) << "drop " << i;
    }
    // One of the two arguments has to be a real index: when pickup is negative, drop is used as
    // the index without a further check.
    const engine::Ref<engine::Object>& point =
        pickup >= 0 ? Level()->pickUpTriggers[pickup] : Level()->DropingTriggers[drop];
    const MinimapRouteDisplay* route = MinimapRouteDisplay::instance.Get();
    ASSERT_NE(route, nullptr);
    ASSERT_NE(route->destinationPoint.Get(), nullptr);
    // The destination is a child of the trigger volume, so its parent is compared, not the object
    // itself.
    EXPECT_EQ(route->destinationPoint->Parent(), point.Get()) << "the route leads to the point's marker";
    EXPECT_EQ(route->startPoint.Get(), &Car()->GetObject());
  }

  // As with the points, a shown of -1 means that every figure has to be hidden.
  void ExpectOneFigure(const std::vector<engine::Ref<engine::Object>>& figures, int shown) {
    for (std::size_t i = 0; i < figures.size(); ++i) {
      EXPECT_EQ(figures[i]->ActiveSelf(), static_cast<int>(i) == shown) << "figure " << i;
    }
  }
};

TEST_F(RideFlowTest, AWholeChainOfTwoRidesEndsWithTheRewardPage) {
  Open(2);
  // The loop below is written for two rides, so another passenger count stops the test here.
  ASSERT_EQ(Game()->Level_PassengerCount[2], 2);
  world.RunFor(1.1);
  EXPECT_EQ(Ui()->TotalPassengerscount->text, "2");
  // The chip shows the index plus one in two digits: level index 2 reads "03".
  EXPECT_EQ(Ui()->levelNoTxt->text, "03");
  EXPECT_FALSE(MainCanvas()->IsActiveAndEnabled());
  AnswerCall();

  // Each pass is one ride: pick-up, boarding, drop. The first ends with a new call that readies
  // the second, the second with the reward page.
  for (int ride = 0; ride < 2; ++ride) {
    SCOPED_TRACE("ride " + std::to_string(ride + 1));
    ExpectActive(ride, -1);
    const PassengerController* passenger = PassengerController::instance.Get();
    ASSERT_NE(passenger, nullptr);
    EXPECT_EQ(passenger->PassengerNum, ride);

    const engine::Ref<engine::Object> pickup = Level()->pickUpTriggers[ride];
    DriveInto(pickup);
    EXPECT_FALSE(MainCanvas()->IsActiveAndEnabled());
    // Entering a pick-up leaves temp false, and entering a drop sets it, as checked further down.
    EXPECT_FALSE(Ride()->temp);
    // At 1.5 s the taxi stands on the spot; a second entry before the drop changes nothing.
    world.RunFor(1.6);
    const glm::vec3 spot = pickup->transform.Position();
    EXPECT_LT(glm::distance(Car()->GetObject().transform.Position(), spot), 0.3f);
    // Sends a second entry by hand, then sets the taxi 0.5 off the spot and freezes it so that
    // physics cannot move it. The 2 s wait outlasts the 1.5 s placing delay: had the entry
    // counted, the taxi would be back on the spot, 0.5 away instead of under 0.05.
    Ride()->GetObject().SendTriggerEnter(*pickup);
    const glm::vec3 pushed = spot + glm::vec3(0.0f, 0.0f, 0.5f);
    Car()->GetObject().transform.SetPosition(pushed);
    Body()->SetKinematic(true);
    world.RunFor(2.0);
    EXPECT_LT(glm::distance(Car()->GetObject().transform.Position(), pushed), 0.05f) << "placed a second time";

    // The passenger signals (6 s after arriving), walks up, boards; the info page follows.
    ASSERT_TRUE(RunUntil([&] { return Shown(Ui()->PassengerInfoPage); }, 30.0));
    EXPECT_FALSE(Shown(Ui()->RewardPage));
    EXPECT_TRUE(Info()->titlePick->GetObject().ActiveSelf());
    EXPECT_FALSE(Info()->titleDrop->GetObject().ActiveSelf());
    // The page has to show the German entry for this key, not the key itself.
    EXPECT_EQ(Info()->Instructions->text,
              engine::Localization::Main().GetTranslationIn("Drop the passenger", "German"));
    // The countdown stands while the page is open and counts again once CloseBtn has run.
    EXPECT_FALSE(Countdown()->canCount);
    ExpectOneFigure(Ride()->Inside_passengers, ride);
    // 4.75 s after the door opened, the drop point takes over.
    ASSERT_TRUE(RunUntil([&] { return Level()->DropingTriggers[ride]->ActiveSelf(); }, 3.0));
    ExpectActive(-1, ride);

    Info()->CloseBtn();
    EXPECT_FALSE(Shown(Ui()->PassengerInfoPage));
    // Closing the page after a boarding leads straight back to driving. After a drop the same
    // button brings up the phone instead.
    EXPECT_FALSE(Shown(Ui()->DailerButton));
    EXPECT_TRUE(MainCanvas()->IsActiveAndEnabled());
    EXPECT_FALSE(Body()->IsKinematic());
    EXPECT_TRUE(Countdown()->canCount);

    DriveInto(Level()->DropingTriggers[ride]);
    EXPECT_TRUE(Ride()->temp);
    EXPECT_FALSE(MainCanvas()->IsActiveAndEnabled());
    world.RunFor(0.1);
    EXPECT_TRUE(Body()->IsKinematic());
    // The figure leaves the seat within 0.1 s of the entry, well before the one on the pavement is
    // looked for.
    ExpectOneFigure(Ride()->Inside_passengers, -1);
    world.RunFor(1.5);
    ExpectOneFigure(Ride()->Droping_passengers, ride);
    // finishedPickUps goes up at the drop, not at the boarding: after the first ride it is 1 and
    // the counter reads "1".
    ASSERT_TRUE(RunUntil([&] { return Ride()->finishedPickUps == ride + 1; }, 3.0));
    EXPECT_EQ(Ui()->completedDrops->text, std::to_string(ride + 1));
    // Only a drop with another ride to come shows the info page and moves on to the next pick-up.
    if (ride == 0) {
      ASSERT_TRUE(RunUntil([&] { return Shown(Ui()->PassengerInfoPage); }, 5.0));
      EXPECT_TRUE(Info()->titleDrop->GetObject().ActiveSelf());
      EXPECT_FALSE(Info()->titlePick->GetObject().ActiveSelf());
      EXPECT_EQ(Info()->Instructions->text, engine::Localization::Main().GetTranslationIn("Good ride", "German"));
      ExpectActive(1, -1);  // pick-up point 2, entry 1
      ExpectOneFigure(Ride()->Droping_passengers, -1);
      // Closing puts the game back to waiting for a call, with the in-game canvas and the minimap
      // hidden. AnswerCall then checks that both return before the next pass drives on.
      Info()->CloseBtn();
      EXPECT_TRUE(Shown(Ui()->DailerButton));
      EXPECT_FALSE(InGameCanvas()->IsActiveAndEnabled());
      EXPECT_FALSE(Shown(Game()->minimap));
      EXPECT_FALSE(Ride()->Dropcomplete);
      AnswerCall();
    }
  }
  ASSERT_TRUE(RunUntil([&] { return Shown(Ui()->RewardPage); }, 5.0));
  EXPECT_FALSE(Shown(Ui()->PassengerInfoPage));
  EXPECT_EQ(Ride()->finishedPickUps, 2);
}

TEST_F(RideFlowTest, TheFirstLevelEndsWithTheBoarding) {
  Open(0);
  ASSERT_TRUE(RunUntil([&] { return Shown(Ui()->DailerButton); }, 30.0));
  Game()->CallerBtn();
  ASSERT_TRUE(RunUntil([&] { return Shown(Ui()->PointingHand); }, 5.0));
  // In this level the call does not start the engine, so the test presses the control that the
  // hand points at.
  Game()->enginecontro();
  world.RunFor(1.1);
  DriveInto(Level()->pickUpTriggers[0]);
  // The reward page follows the pick-up directly; the test never drives to a drop.
  ASSERT_TRUE(RunUntil([&] { return Shown(Ui()->RewardPage); }, 30.0));
  EXPECT_FALSE(Shown(Ui()->PassengerInfoPage));
}

TEST_F(RideFlowTest, ALevelOfOnePassengerEndsAtTheFirstDropWithoutAnInfoPage) {
  Open(1);
  ASSERT_EQ(Game()->Level_PassengerCount[1], 1);
  // This level has no phone call, so the test drives at once; DriveInto frees the body itself.
  DriveInto(Level()->pickUpTriggers[0]);
  ASSERT_TRUE(RunUntil([&] { return Shown(Ui()->PassengerInfoPage); }, 30.0));
  world.RunFor(1.0);
  Info()->CloseBtn();
  DriveInto(Level()->DropingTriggers[0]);
  ASSERT_TRUE(RunUntil([&] { return Shown(Ui()->RewardPage); }, 10.0));
  EXPECT_FALSE(Shown(Ui()->PassengerInfoPage));
  EXPECT_FALSE(Ride()->Dropcomplete);
}

TEST_F(RideFlowTest, ReachingTheLastDropWithSecondsLeftCompletesTheLevelWithoutTheOutOfTimeDialog) {
  Open(1);
  DriveInto(Level()->pickUpTriggers[0]);
  ASSERT_TRUE(RunUntil([&] { return Shown(Ui()->PassengerInfoPage); }, 30.0));
  world.RunFor(1.0);
  Info()->CloseBtn();
  // Fewer seconds left than the passenger takes to get out.
  Timer::instance->runningTimer = 2.0f;
  // The 2 s would run out during the drop if the countdown went on, so the test passes only when
  // entering the volume stops it.
  DriveInto(Level()->DropingTriggers[0]);
  ASSERT_TRUE(RunUntil([&] { return Shown(Ui()->RewardPage); }, 10.0));
  // One more second gives a late dialog the chance to appear.
  world.RunFor(1.0);
  EXPECT_FALSE(Shown(Ui()->OutOfTime));
  EXPECT_FALSE(Shown(Ui()->FailedPage));
  // Time left over shows that the countdown was stopped, not merely that its dialog stayed hidden.
  EXPECT_GT(Timer::instance->runningTimer, 0.0f);
}

TEST_F(RideFlowTest, TrafficFailsTheLevelOnlyAbove25KmhAndOneSecondLater) {
  struct Case {
    float kmh;
    bool fails;
  };
  // The two speeds sit on either side of the limit: exactly 25 is still allowed, 25.1 is not.
  // Opening the level again for each keeps the cases apart.
  for (const Case c : {Case{25.0f, false}, Case{25.1f, true}}) {
    SCOPED_TRACE(c.kmh);
    Open(2);
    engine::Object& traffic = world.CreateObject("Traffic Contact");
    // The tag is what marks the object as traffic; the contact is sent by hand below, so it needs
    // no body or shape.
    traffic.tag = Velmora::Constants::TrafficCar;
    // Also in the middle of a pick-up.
    DriveInto(Level()->pickUpTriggers[0]);
    // Has to come after DriveInto, which sets the velocity to zero.
    SetExactSpeed(c.kmh);
    Ride()->GetObject().SendTriggerEnter(traffic);
    // Looking at 0.9 s and again at 1.1 s pins the failure to about one second after the contact.
    world.RunFor(0.9);
    EXPECT_FALSE(Shown(Ui()->FailedPage));
    world.RunFor(0.2);
    EXPECT_EQ(Shown(Ui()->FailedPage), c.fails);
  }
}

// How each level begins, until the taxi may drive.
TEST_F(RideFlowTest, LevelStartByLevel) {
  struct Case {
    int level;
    bool introSeen;
    bool intro;         // the flight is shown
    bool phone;         // the phone button comes up
    bool releasedBare;  // released 2.5 s in without a call
  };
  // Level 0 appears twice, as a first visit with the flight and as a replay without it. Level 1 is
  // the one that lets the taxi go without a call.
  const Case cases[] = {
      {0, false, true, true, false},  {0, true, false, true, false},   {1, false, false, false, true},
      {2, false, false, true, false}, {14, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + (c.introSeen ? " replayed" : ""));
    // Written before Open, so that the level starts with the flag already in the store.
    world.Store().SetInt(Velmora::Constants::IS_FIRST, c.introSeen ? 1 : 0);
    Open(c.level);
    world.Tick();
    EXPECT_EQ(Shown(Ui()->introcamera), c.intro);
    if (c.level == 0 && !c.intro) {
      EXPECT_TRUE(Shown(Ui()->DailerButton)) << "phone at once";
    }
    if (c.intro) {
      EXPECT_EQ(world.Store().GetInt(Velmora::Constants::IS_FIRST, 0), 1) << "seen as it begins";
    }
    // Ends just short of the 2.5 s release, so the main canvas has to be off in every case, level
    // 1 included.
    world.RunFor(2.4);
    EXPECT_FALSE(Game()->MainCanvas->IsActiveAndEnabled());
    bool phoneSeen = false;
    // Runs until the phone button or the main canvas comes up, whichever is first; the long limit
    // leaves room for the flight. The result is not used, because the two checks after it tell
    // which one came. phoneSeen keeps a sighting even if the button is hidden again.
    RunUntil(
        [&] {
          phoneSeen = phoneSeen || Shown(Ui()->DailerButton);
          return phoneSeen || Game()->MainCanvas->IsActiveAndEnabled();
        },
        40.0);
    EXPECT_EQ(phoneSeen, c.phone);
    EXPECT_EQ(Game()->MainCanvas->IsActiveAndEnabled(), c.releasedBare);
    if (c.releasedBare) {
      world.RunFor(1.1);
      EXPECT_TRUE(Car()->EngineRunning());
      EXPECT_TRUE(Shown(Game()->minimap));
    }
    // AnswerCall does not fit here: it asserts a running engine, which level 0 does not have after
    // the call.
    if (c.phone) {
      Game()->CallerBtn();
      ASSERT_TRUE(RunUntil([&] { return !Shown(Ui()->DailerPanel); }, 5.0));
      EXPECT_TRUE(Game()->MainCanvas->IsActiveAndEnabled());
      world.RunFor(1.1);
      // The first level leaves the engine to the player and points at its button.
      EXPECT_EQ(Car()->EngineRunning(), c.level != 0);
      EXPECT_EQ(Shown(Ui()->PointingHand), c.level == 0);
    }
  }
}

}  // namespace
