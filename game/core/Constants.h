/*
 * Keeps in one struct the texts that code shares with stored data, remote configuration, scenes
 * and tagged objects, so that a name is spelled in one place. It holds compile-time literals and
 * no state, so its members are used without an object or any set-up. Changing the text of a stored
 * key leaves a value saved under the old text out of reach of the constant.
 */
#pragma once
// Fixed names: stored keys, scene names, flag texts, remote configuration keys, object tags and
// steering layout names.

namespace Velmora {

// The members are const char*, so == between two of them compares addresses; compare the text
// through std::string or std::string_view.
struct Constants {
  // Stored keys.
  static constexpr const char* TOTAL_CASH = "totalcash";
  static constexpr const char* LEVELS_UNLOCKED = "LevelsUnlocked";
  static constexpr const char* RATED = "Rated";
  // Further stored keys the game keeps.
  static constexpr const char* CAR_UNLOCKED_FORMAT = "Car_{0}_Unlocked";
  static constexpr const char* IS_FIRST = "IS_FIRST";
  static constexpr const char* SELECTED_CAR_INDEX = "Selectedcarindex";
  static constexpr const char* IS_SOUND_ENABLED = "isSoundEnabled";
  static constexpr const char* IS_MUSIC_ENABLED = "isMusicEnabled";
  static constexpr const char* STEERING_CHANGE = "SteeringChange";

  // Scene names.
  static constexpr const char* HOME = "Menu";
  static constexpr const char* GAME_SCENE = "GameScene";
  // Same text as GAME_SCENE, as CarSelection is the same as CAR_SELECTION: a renamed scene needs
  // both constants of its pair changed.
  static constexpr const char* GameScene = "GameScene";
  static constexpr const char* CAR_SELECTION = "CarSelection";
  static constexpr const char* CarSelection = "CarSelection";

  // Texts of remote configuration flags.
  static constexpr const char* TRUE = "true";
  // A text, not a bool: the pointer is not null, so FALSE used as a condition counts as true.
  static constexpr const char* FALSE = "false";

  // Remote configuration keys.
  static constexpr const char* BANNER_GOOGLE = "bannerGoogle";
  static constexpr const char* BANNER_REC_GOOGLE = "bannerRecGoogle";
  static constexpr const char* SHOW_INTERSTITIAL = "showInterstitial";
  static constexpr const char* INTERSTITIAL_ON_LAUNCH = "showInterstitialOnLaunch";
  static constexpr const char* INTERSTITIAL_ON_LEVEL_SELECTION = "interstitialOnLevelSelection";
  // The casing of these keys follows no single pattern ("interstitialonPause" beside
  // "interstitialOnLevelSelection"), so a key cannot be derived from its constant's name.
  static constexpr const char* INTERSTITIAL_ON_PAUSE = "interstitialonPause";
  static constexpr const char* INTERSTITIAL_ON_EXIT = "exitflaginterstitial";
  static constexpr const char* INTERSTITIAL_ON_LEVEL_RESULT = "interstitialOnLevelResult";
  static constexpr const char* RATING_FREQUENCY = "ratingFrequency";
  static constexpr const char* LOGO_TIME_FREQUENCY = "splashinterstitialdelay";
  static constexpr const char* NoInternetCheck = "nointernetExit";
  static constexpr const char* DISABLE_RATING = "disableRating";
  static constexpr const char* LEVEL_SELECTION_AD_FREQUENCY = "levelselectionadfrequency";
  static constexpr const char* REWARD_DIALOG = "rewardDialog";
  static constexpr const char* REWARD_CASH = "rewardCash";
  static constexpr const char* LEVEL_COMPLETE_AD_FREQUENCY = "levelcompletionadfrequency";
  static constexpr const char* LEVEL_FAIL_AD_FREQUENCY = "levelfailadfrequency";
  static constexpr const char* DIRECTNEXTLEVEL = "directNxtLevel";

  // Object tags of the driving session.
  static constexpr const char* Player = "Player";
  // The text differs from the constant's name in its capital U, as Door_1 differs from "Door1".
  static constexpr const char* PickupPoint = "PickUpPoint";
  static constexpr const char* Base = "Base";
  static constexpr const char* DropPoint = "DropPoint";
  static constexpr const char* Door_1 = "Door1";
  static constexpr const char* TrafficCar = "TrafficCar";

  // Layout names of the steering control modes.
  static constexpr const char* STEER_ARROWS = "STEER_ARROWS";
  // Unlike STEER_ARROWS, the text is not the constant's name.
  static constexpr const char* STEER_TILT = "tilt";
  static constexpr const char* STEER_LEFT = "steer_left";
  static constexpr const char* STEER_RIGHT = "steer_right";
};

}  // namespace Velmora
