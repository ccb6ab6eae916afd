/*
 * Turns each placement value into fixed text, its member name for diagnostics or its analytics
 * value on close; the switches have no default case, so an out-of-range number cast to the enum
 * drops to the return after them.
 */
#include "game/ads/AdPlacements.h"

namespace Velmora::Ads {

const char* ToString(BannerPlacement placement) {
  switch (placement) {
    case BannerPlacement::TOP: return "TOP";
    case BannerPlacement::RECTANGLE: return "RECTANGLE";
  }
  return "?";
}

const char* ToString(InterstialPlacement placement) {
  switch (placement) {
    case InterstialPlacement::LAUNCH: return "LAUNCH";
    case InterstialPlacement::LEVEL_SELECTION: return "LEVEL_SELECTION";
    case InterstialPlacement::LEVEL_RESULT: return "LEVEL_RESULT";
    case InterstialPlacement::LEVEL_PAUSE: return "LEVEL_PAUSE";
    case InterstialPlacement::EXIT: return "EXIT";
    case InterstialPlacement::OTHER: return "OTHER";
  }
  return "?";
}

const char* ToString(RewardPlacement placement) {
  switch (placement) {
    case RewardPlacement::REGULAR: return "REGULAR";
    case RewardPlacement::SPIN_REWARD: return "SPIN_REWARD";
  }
  return "?";
}

// The values can't be built from ToString: LEVEL_PAUSE gives "Pause_Closed", not
// "LevelPause_Closed". An unknown number is counted as "Other_Closed", so the result is never null
// and never "?".
const char* ClosedAnalyticsValue(InterstialPlacement placement) {
  switch (placement) {
    case InterstialPlacement::LAUNCH: return "Launch_Closed";
    case InterstialPlacement::LEVEL_SELECTION: return "LevelSelection_Closed";
    case InterstialPlacement::LEVEL_RESULT: return "LevelResult_Closed";
    case InterstialPlacement::LEVEL_PAUSE: return "Pause_Closed";
    case InterstialPlacement::EXIT: return "Exit_Closed";
    case InterstialPlacement::OTHER: return "Other_Closed";
  }
  return "Other_Closed";
}

}  // namespace Velmora::Ads
