#pragma once
// The ad placements shared by pages, the facade, the adapter and the settings asset. The
// values index the adapter's per-placement slots and the settings' arrays.
#include <cstdint>

namespace Velmora::Ads {

enum class BannerPlacement : std::int32_t { TOP = 0, RECTANGLE = 1 };
enum class InterstialPlacement : std::int32_t {
  LAUNCH = 0,
  LEVEL_SELECTION = 1,
  LEVEL_RESULT = 2,
  LEVEL_PAUSE = 3,
  EXIT = 4,
  OTHER = 5
};
enum class RewardPlacement : std::int32_t { REGULAR = 0, SPIN_REWARD = 1 };

inline constexpr int kBannerPlacementCount = 2;
inline constexpr int kInterstialPlacementCount = 6;
inline constexpr int kRewardPlacementCount = 2;

// Member names, for diagnostics.
const char* ToString(BannerPlacement placement);
const char* ToString(InterstialPlacement placement);
const char* ToString(RewardPlacement placement);

// The value of the analytics event "HandleInterstitial" when the interstitial of a placement
// closes: "Launch_Closed", "LevelSelection_Closed", ... "Other_Closed".
const char* ClosedAnalyticsValue(InterstialPlacement placement);

}  // namespace Velmora::Ads
