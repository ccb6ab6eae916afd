#pragma once
// The catalogue of the game's analytics events: every event carries one parameter, and the
// names and value forms here are fixed (tools read them from analytics.jsonl).
#include <string>

class AnalyticsEvents {
 public:
  // "Level_" followed by the 0-based level index.
  static std::string LevelValue(int selectedLevel);

  static void LevelStart(int selectedLevel);     // "level_start"
  static void LevelComplete(int selectedLevel);  // "level_complete"
  static void LevelFailed(int selectedLevel);    // "level_failed"
  static void LevelPause(int selectedLevel);     // "level_pause"
  static void LevelRetry(int selectedLevel);     // "level_retry"
  // "reward_earned", "Reward_Type" = "Reward_" + the rewarded tag.
  static void RewardEarned(const std::string& rewardedVideoTag);
  // "HandleInterstitial" with the parameter "Loaded", "Failed", "Opened" or "Closed".
  static void InterstitialLoaded();
  static void InterstitialFailed();
  static void InterstitialOpened();
  // `closedValue` names the placement ("Launch_Closed", ...); the ads code knows which.
  static void InterstitialClosed(const std::string& closedValue);
};
