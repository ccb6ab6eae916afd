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

}  // namespace Velmora::Ads
