/*
 * Turns the game's events into calls on the analytics client, each with one name, one parameter
 * and one text value. The level events share a formatter, so their values keep the same form. The
 * interstitial events share one event name and differ in the parameter.
 */
#include "game/remote/AnalyticsEvents.h"

#include "engine/services/Services.h"
#include "engine/services/analytics/AnalyticsClient.h"

namespace {

void Log(const char* name, const char* parameter, std::string value) {
  engine::Services::Analytics().LogEvent(name, parameter, std::move(value));
}

// The level events differ in name alone; parameter and value are built here.
void LogLevel(const char* name, int selectedLevel) {
  Log(name, engine::AnalyticsClient::kParameterLevel, AnalyticsEvents::LevelValue(selectedLevel));
}

}  // namespace

// The index is written as it comes, without adding one: 0 gives "Level_0".
std::string AnalyticsEvents::LevelValue(int selectedLevel) { return "Level_" + std::to_string(selectedLevel); }

void AnalyticsEvents::LevelStart(int selectedLevel) { LogLevel("level_start", selectedLevel); }
void AnalyticsEvents::LevelComplete(int selectedLevel) { LogLevel("level_complete", selectedLevel); }
void AnalyticsEvents::LevelFailed(int selectedLevel) { LogLevel("level_failed", selectedLevel); }
void AnalyticsEvents::LevelPause(int selectedLevel) { LogLevel("level_pause", selectedLevel); }
void AnalyticsEvents::LevelRetry(int selectedLevel) { LogLevel("level_retry", selectedLevel); }

void AnalyticsEvents::RewardEarned(const std::string& rewardedVideoTag) {
  // A tag of "out-of-fuel" is reported as "Reward_out-of-fuel".
  Log("reward_earned", "Reward_Type", "Reward_" + rewardedVideoTag);
}

// The phase is the parameter's name, and the value repeats it with a trailing underscore.
void AnalyticsEvents::InterstitialLoaded() { Log("HandleInterstitial", "Loaded", "Loaded_"); }
void AnalyticsEvents::InterstitialFailed() { Log("HandleInterstitial", "Failed", "Failed_"); }
void AnalyticsEvents::InterstitialOpened() { Log("HandleInterstitial", "Opened", "Opened_"); }

void AnalyticsEvents::InterstitialClosed(const std::string& closedValue) {
  Log("HandleInterstitial", "Closed", closedValue);
}
