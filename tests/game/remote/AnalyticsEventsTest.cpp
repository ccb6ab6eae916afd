/*
 * Logs every event in a table through the game's analytics helpers, then reads the analytics file
 * back and compares its lines with the table by position.
 */
#include "game/remote/AnalyticsEvents.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/game/remote/ServicesWorld.h"

namespace {

class AnalyticsEventsTest : public testing_support::ServicesWorld {};

TEST_F(AnalyticsEventsTest, EveryEventHasItsFixedNameParameterAndValue) {
  Start();
  struct Case {
    std::function<void()> log;
    const char* name;
    const char* parameter;
    const char* value;
  };
  // Level numbers go into the value as they are given, so level 0 becomes "Level_0". An empty
  // reward type still leaves its prefix, "Reward_".
  const std::vector<Case> cases = {
      {[] { AnalyticsEvents::LevelStart(0); }, "level_start", "level", "Level_0"},
      {[] { AnalyticsEvents::LevelComplete(14); }, "level_complete", "level", "Level_14"},
      {[] { AnalyticsEvents::LevelFailed(3); }, "level_failed", "level", "Level_3"},
      {[] { AnalyticsEvents::LevelPause(2); }, "level_pause", "level", "Level_2"},
      {[] { AnalyticsEvents::LevelRetry(2); }, "level_retry", "level", "Level_2"},
      {[] { AnalyticsEvents::RewardEarned("out-of-fuel"); }, "reward_earned", "Reward_Type", "Reward_out-of-fuel"},
      {[] { AnalyticsEvents::RewardEarned(""); }, "reward_earned", "Reward_Type", "Reward_"},
      {[] { AnalyticsEvents::InterstitialLoaded(); }, "HandleInterstitial", "Loaded", "Loaded_"},
      {[] { AnalyticsEvents::InterstitialFailed(); }, "HandleInterstitial", "Failed", "Failed_"},
      {[] { AnalyticsEvents::InterstitialOpened(); }, "HandleInterstitial", "Opened", "Opened_"},
      {[] { AnalyticsEvents::InterstitialClosed("Launch_Closed"); }, "HandleInterstitial", "Closed", "Launch_Closed"},
  };
  // All events are logged before the file is read. An event that wrote two lines or none would
  // shift those after it, so the count is asserted before lines are matched by index.
  for (const Case& c : cases) c.log();
  const auto lines = AnalyticsLines();
  ASSERT_EQ(lines.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(lines[i]["name"], cases[i].name);
    // The size check makes an additional parameter fail too, which looking up the expected one
    // alone would not notice.
    ASSERT_EQ(lines[i]["params"].size(), 1u) << cases[i].name;
    EXPECT_EQ(lines[i]["params"][cases[i].parameter], cases[i].value) << cases[i].name;
  }
}

}  // namespace
