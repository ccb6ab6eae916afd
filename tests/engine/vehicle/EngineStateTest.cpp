/*
 * Steps an EngineState through time without a world and checks its start delay, its fuel use and
 * what an empty tank does. Starting plays the sound at once but the engine runs only after one
 * second of Advance calls; Consume then drains the tank, and EvaluateFuelInput decides whether
 * fuel still flows. The hooks are plain callbacks that the tests replace with counters.
 */
#include "engine/vehicle/EngineState.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr float kStep = 0.02f;

void Advance(EngineState& engine, float seconds) {
  // Adding 0.5 rounds to the nearest step count, so a quotient such as 0.98 / 0.02 landing just
  // below 49 is not cut to 48.
  for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) engine.Advance(kStep);
}

TEST(EngineStateTest, StartPlaysTheSoundAndRunsWithFullFuelInputOneSecondLater) {
  EngineState engine;
  int sounds = 0;
  engine.onStartSound = [&] { ++sounds; };
  engine.StartEngine();
  EXPECT_EQ(sounds, 1);
  // 49 steps, one short of the full second; the next single step starts the engine.
  Advance(engine, 0.98f);
  EXPECT_FALSE(engine.Running());
  EXPECT_EQ(engine.FuelInput(), 0.0f);
  Advance(engine, 0.02f);
  EXPECT_TRUE(engine.Running());
  EXPECT_EQ(engine.FuelInput(), 1.0f);

  engine.StartEngine();  // running: nothing happens
  EXPECT_EQ(sounds, 1);
}

TEST(EngineStateTest, StartingTwiceWhileStartingPlaysOneSound) {
  EngineState engine;
  int sounds = 0;
  engine.onStartSound = [&] { ++sounds; };
  engine.StartEngine();
  Advance(engine, 0.5f);
  engine.StartEngine();
  EXPECT_EQ(sounds, 1);
  Advance(engine, 0.5f);
  // The second call did not restart the delay either: 0.5 + 0.5 seconds after the first one the
  // engine runs.
  EXPECT_TRUE(engine.Running());
}

TEST(EngineStateTest, KillStopsAtOnceAndCallsOffAPendingStart) {
  EngineState engine;
  engine.StartEngine();
  Advance(engine, 1.0f);
  engine.KillEngine();
  EXPECT_FALSE(engine.Running());
  EXPECT_EQ(engine.FuelInput(), 0.0f);

  engine.StartEngine();
  Advance(engine, 0.5f);
  engine.KillEngine();
  // Goes well past the moment at which the cancelled start would have finished.
  Advance(engine, 1.0f);
  EXPECT_FALSE(engine.Running());
}

struct ConsumptionCase {
  bool running;
  bool consumption;
  float throttle;
  float expectedUse;  // over one second
};
// GoogleTest calls this to show the parameter in its output.
void PrintTo(const ConsumptionCase& c, std::ostream* os) {
  *os << (c.running ? "running" : "stopped") << (c.consumption ? ", consuming" : ", not consuming") << ", throttle "
      << c.throttle;
}

class EngineConsumptionTest : public ::testing::TestWithParam<ConsumptionCase> {};

TEST_P(EngineConsumptionTest, BurnsAtIdleAndWithTheThrottleOnlyWhileRunningAndSwitchedOn) {
  const ConsumptionCase& param = GetParam();
  EngineState engine;
  engine.consumptionPerSecond = 2.0f;
  engine.idleShare = 0.05f;
  if (param.running) {
    engine.StartEngine();
    Advance(engine, 1.0f);
  }
  engine.fuelConsumption = param.consumption;
  // Filled after the start-up second, so the difference measured below comes from the 50 Consume
  // calls, one second in all.
  engine.fuelTank = 10.0f;
  for (int i = 0; i < 50; ++i) engine.Consume(param.throttle, kStep);
  EXPECT_NEAR(10.0f - engine.fuelTank, param.expectedUse, 1e-4f);
}

// Use per second is 2 * (0.05 + 0.95 * throttle): 0.1 when idling, 0.1 + 0.475 = 0.575 at a
// quarter throttle and 2 at full throttle.
INSTANTIATE_TEST_SUITE_P(Cases, EngineConsumptionTest,
                         ::testing::Values(ConsumptionCase{true, true, 1.0f, 2.0f},
                                           ConsumptionCase{true, true, 0.25f, 0.1f + 0.95f * 0.5f},
                                           ConsumptionCase{true, true, 0.0f, 0.1f},
                                           ConsumptionCase{true, false, 1.0f, 0.0f},
                                           ConsumptionCase{false, true, 1.0f, 0.0f}));

TEST(EngineStateTest, EmptyTankCutsFuelInputAndCallsTheHookOnEveryEvaluation) {
  EngineState engine;
  int hooks = 0;
  engine.onTankEmpty = [&] { ++hooks; };
  engine.StartEngine();
  Advance(engine, 1.0f);
  engine.fuelTank = 0.01f;
  EXPECT_EQ(engine.EvaluateFuelInput(), 1.0f);
  EXPECT_EQ(hooks, 0);

  engine.Consume(1.0f, 1.0f);  // tank below zero
  EXPECT_EQ(engine.EvaluateFuelInput(), 0.0f);
  EXPECT_FALSE(engine.Running());
  // The engine is already off here, yet the empty tank is reported again, which makes two calls.
  EXPECT_EQ(engine.EvaluateFuelInput(), 0.0f);
  EXPECT_EQ(hooks, 2);

  engine.fuelTank = 10.0f;  // refilled: the hook stops, the engine stays off until started
  EXPECT_EQ(engine.EvaluateFuelInput(), 0.0f);
  EXPECT_EQ(hooks, 2);
}

TEST(EngineStateTest, ExactlyZeroFuelCountsAsEmpty) {
  EngineState engine;
  bool called = false;
  engine.onTankEmpty = [&] { called = true; };
  engine.fuelTank = 0.0f;
  EXPECT_EQ(engine.EvaluateFuelInput(), 0.0f);
  // The hook depends on the tank alone: this engine was never started.
  EXPECT_TRUE(called);
}

}  // namespace
}  // namespace engine
