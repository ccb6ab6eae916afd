// The level countdown: its display and time-spent texts, the first expiry that offers more
// time, the second that fails the level, and the switch other parts turn it off with.
#include <gtest/gtest.h>

#include "engine/ui/Widgets.h"
#include "game/session/CountdownText.h"
#include "game/session/TimeManager.h"
#include "tests/game/session/SessionWorld.h"

namespace {

using Status = GameManager::GameStatus;

// One time in seconds with both of its texts: the running display and the time-spent line.
struct TextCase {
  float seconds;
  const char* countdown;
  const char* spent;
};

// Rounding has to come before the split into minutes and seconds. 89.98 becomes 90 and then 1:30,
// and 59.6 becomes 60 and then 1:00; splitting first would leave 60 in the seconds place.
TEST(CountdownTextTest, RoundsToWholeSecondsAndPadsTheSeconds) {
  const TextCase cases[] = {
      {125.0f, "2:05", "00 : 02 : 05 SECS"},
      {61.2f, "1:01", "00 : 01 : 01 SECS"},
      {9.6f, "0:10", "00 : 00 : 10 SECS"},
      {5.2f, "0:05", "00 : 00 : 05 SECS"},
      {89.98f, "1:30", "00 : 01 : 30 SECS"},
      {75.2f, "1:15", "00 : 01 : 15 SECS"},
      {130.6f, "2:11", "00 : 02 : 11 SECS"},
      {600.0f, "10:00", "00 : 10 : 00 SECS"},
      {725.0f, "12:05", "00 : 12 : 05 SECS"},
      {0.4f, "0:00", "00 : 00 : 00 SECS"},
      // The last half second of a minute reads as the next whole minute, never as ":60".
      {59.6f, "1:00", "00 : 01 : 00 SECS"},
      {119.6f, "2:00", "00 : 02 : 00 SECS"},
      // A countdown one frame below zero shows no negative time.
      {-0.01f, "0:00", "00 : 00 : 00 SECS"},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(FormatCountdown(c.seconds), c.countdown) << c.seconds;
    EXPECT_EQ(FormatTimeSpent(c.seconds), c.spent) << c.seconds;
  }
}

class TimerTest : public SessionWorld {
 protected:
  // Starts the car and lets 1.1 s pass, so each test begins with a countdown that is already
  // running.
  void SetUp() override {
    Open(2);
    Game()->StartCar();
    world.RunFor(1.1);
    text = Countdown()->timerText.Get();
    ASSERT_NE(text, nullptr);
  }
  // Lets the countdown run out on the next frame.
  void RunOut() {
    // A remainder shorter than a frame makes the next tick cross zero through the normal counting,
    // not by setting the expired state by hand.
    Countdown()->runningTimer = 0.001f;
    world.Tick();
    world.Tick();
  }
  engine::Text* text = nullptr;
};

TEST_F(TimerTest, StartsFromTheLevelsLimitAndShowsItAfterTheFirstFrame) {
  // The limit is looked up by level index, so the 2 here must match the level opened in SetUp.
  EXPECT_EQ(Countdown()->maxTimer, static_cast<float>(Game()->time[2]));
  // Fixed values free the text checks from the level's own limit. One frame later slightly less
  // than 90 s is left, which still rounds to 90 and reads 1:30.
  Countdown()->maxTimer = Countdown()->runningTimer = 90.0f;
  world.Tick();
  EXPECT_LT(Countdown()->runningTimer, 90.0f);
  EXPECT_EQ(text->text, "1:30");
  EXPECT_EQ(Countdown()->Minits, "1");
  EXPECT_EQ(Countdown()->Seconds, "30");
}

TEST_F(TimerTest, AStoppedCountdownKeepsItsDisplay) {
  world.Tick();
  const std::string shown = text->text;
  const float left = Countdown()->runningTimer;
  Countdown()->canCount = false;
  world.RunFor(3.0);
  EXPECT_EQ(text->text, shown);
  EXPECT_EQ(Countdown()->runningTimer, left);
}

// Runs both expiries in a row, with a revive in between. failTimes tells them apart: at 1 the
// offer of more time opens, at 2 the failed page does.
TEST_F(TimerTest, FirstExpiryOffersMoreTimeTheSecondFailsWithoutAnotherDialog) {
  RunOut();
  // The expired display is 00:00 with two digits for the minutes, unlike the 0:00 that
  // FormatCountdown gives for zero.
  EXPECT_EQ(text->text, "00:00");
  EXPECT_EQ(Countdown()->runningTimer, 0.0f);
  EXPECT_EQ(Countdown()->failTimes, 1);
  EXPECT_TRUE(Countdown()->doOnce);
  EXPECT_FALSE(Countdown()->canCount);
  EXPECT_TRUE(Shown(Ui()->OutOfTime));
  EXPECT_FALSE(Shown(Ui()->FailedPage));
  world.RunFor(0.2);
  EXPECT_TRUE(Body()->IsKinematic());  // TIMEUP froze the taxi
  EXPECT_FALSE(EngineOn());

  // The rewarded video's revive.
  Ui()->OutOfTime->SetActive(false);
  Game()->Setstatus(Status::REVIVE);
  // Checked before any frame runs: the revive sets the full 120 s at once, and the countdown is
  // seen running again within the next second.
  EXPECT_FLOAT_EQ(Countdown()->runningTimer, 120.0f);
  world.RunFor(1.0);
  EXPECT_TRUE(Countdown()->canCount);
  EXPECT_LT(Countdown()->runningTimer, 120.0f);

  RunOut();
  EXPECT_EQ(Countdown()->failTimes, 2);
  EXPECT_TRUE(Shown(Ui()->FailedPage));
  // The offer was hidden before the revive, so finding it hidden here shows that the second expiry
  // did not open it again.
  EXPECT_FALSE(Shown(Ui()->OutOfTime));
}

TEST_F(TimerTest, TimeSpentCountsTheRevivedTimeAsAvailable) {
  Countdown()->maxTimer = 90.0f;
  RunOut();
  Game()->Setstatus(Status::REVIVE);
  Countdown()->runningTimer = 100.0f;
  // The 90 s limit plus the revived 120 s makes 210 s available. With 100 s left, 110 s are spent,
  // which is 1 minute 50.
  EXPECT_EQ(Countdown()->GetTimeSpent(), "00 : 01 : 50 SECS");
}

// Expiry is noticed even while canCount is false, but only once: a further second of frames leaves
// failTimes at 1.
TEST_F(TimerTest, AStoppedCountdownAtZeroStillExpiresOnce) {
  Countdown()->canCount = false;
  Countdown()->runningTimer = -0.5f;
  world.Tick();
  EXPECT_EQ(Countdown()->failTimes, 1);
  world.RunFor(1.0);
  EXPECT_EQ(Countdown()->failTimes, 1);
}

TEST_F(TimerTest, TheInfoPageStopsTheCountdownWhileItIsOpen) {
  Ui()->PassengerInfoPage->SetActive(true);
  world.Tick();
  EXPECT_FALSE(Countdown()->canCount);
  // Read after the tick that clears canCount, so the comparison covers only time in which the
  // countdown is already stopped.
  const float left = Countdown()->runningTimer;
  world.RunFor(2.0);
  EXPECT_EQ(Countdown()->runningTimer, left);
}

// The second countdown, in whole-second ticks.
class TimeManagerTest : public SessionWorld {
 protected:
  void SetUp() override {
    Open(2);
    timer = Velmora::TimeManager::Instance();
    ASSERT_NE(timer, nullptr);
    world.Tick();
    // Records every reported remaining time, so tests can check how many ticks came as well as the
    // last value.
    timer->OnTimeChanged.Add(this, [this](float left) { ticks.push_back(left); });
  }
  // The listener captures this fixture, so it is detached before the fixture goes away.
  void TearDown() override { timer->OnTimeChanged.Remove(this); }
  Velmora::TimeManager* timer = nullptr;
  std::vector<float> ticks;
};

// The first tick comes at the start and not after a second, so 60 ticks span 59 s. At 58.5 s, 59
// ticks have passed and 1 s remains; the 60th, at 59 s, reaches 0. A second running tick from the
// repeated StartTimer would upset both counts.
TEST_F(TimeManagerTest, ASixtySecondLevelTimesOutOnTheTickAtFiftyNineSeconds) {
  timer->SetTimer(60.0f);
  // Set by hand because Initialise would load the level's own limit in place of the 60 s.
  timer->hasInitialised = true;
  timer->StartTimer();
  timer->StartTimer();  // no second tick
  world.RunFor(58.5);
  EXPECT_EQ(timer->GetRemainingTimer(), 1);
  EXPECT_EQ(timer->failTimes, 0);
  world.RunFor(1.0);
  EXPECT_EQ(timer->failTimes, 1);
  EXPECT_EQ(ticks.size(), 60u);
  EXPECT_EQ(ticks.back(), 0.0f);
  EXPECT_TRUE(Shown(Ui()->OutOfTime));
  world.RunFor(3.0);
  EXPECT_EQ(ticks.size(), 60u);  // the tick stopped
}

TEST_F(TimeManagerTest, ANegativeLimitTimesOutAtOnceAndTheSecondTimeOutFails) {
  timer->SetTimer(-5.0f);
  EXPECT_EQ(timer->maxTimer, -5.0f);
  // The limit is kept as given, but the remaining time is held at zero, so the first tick already
  // times out.
  EXPECT_EQ(timer->remainingTime, 0.0f);
  timer->hasInitialised = true;
  timer->StartTimer();
  world.Tick();
  EXPECT_EQ(timer->failTimes, 1);
  EXPECT_FALSE(Shown(Ui()->FailedPage));
  timer->AddTime(120.0f);
  timer->StartTimer();
  // The added 120 s follow the same rhythm: 1 s is left after 118.5 s, and the tick at 119 s is
  // the second time-out.
  world.RunFor(118.5);
  EXPECT_EQ(timer->failTimes, 1);
  world.RunFor(1.0);
  EXPECT_EQ(timer->failTimes, 2);
  EXPECT_TRUE(Shown(Ui()->FailedPage));
}

TEST_F(TimeManagerTest, InitialiseReadsTheLevelsLimitAndTimeSpentIsFormatted) {
  timer->Initialise();
  EXPECT_EQ(timer->maxTimer, static_cast<float>(Game()->time[2]));
  timer->SetTimer(100.0f);
  // Written as the limit minus the time spent: 9.6 s spent rounds up to 10, and 75.4 s below
  // rounds down to 75, or 1 minute 15.
  timer->remainingTime = 100.0f - 9.6f;
  EXPECT_EQ(timer->GetTimeSpent(), "00 : 00 : 10 SECS");
  timer->remainingTime = 100.0f - 75.4f;
  EXPECT_EQ(timer->GetTimeSpent(), "00 : 01 : 15 SECS");
}

}  // namespace
