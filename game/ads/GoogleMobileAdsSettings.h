#pragma once
// The ad settings asset "GoogleMobileAdsSetting" (content/ads/GoogleMobileAdsSetting.json):
// the application identifiers and one ad unit per placement, each array in the order of its
// placement enumeration.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "game/ads/AdPlacements.h"

namespace Velmora::Ads {

struct AppId {
  std::string androidAppId;
  std::string iOSAppId;
};

struct BannerAdPlacements {
  BannerPlacement adPlacements = BannerPlacement::TOP;
  std::string androidPlacementId;
  std::string iosPlacementId;
};

struct InterstitialAdPlacements {
  InterstialPlacement adPlacements = InterstialPlacement::LAUNCH;
  std::string androidPlacementId;
  std::string iosPlacementId;
};

struct RewardAdPlacements {
  RewardPlacement adPlacements = RewardPlacement::REGULAR;
  std::string androidPlacementId;
  std::string iosPlacementId;
};

class GoogleMobileAdsSettings {
 public:
  static constexpr const char* kResourceName = "GoogleMobileAdsSetting";

  AppId appIds;
  std::vector<BannerAdPlacements> bannerAds;
  std::vector<InterstitialAdPlacements> interstitialAds;
  std::vector<RewardAdPlacements> rewardAds;

  // The androidPlacementId of the entry at the placement's index (empty when there is none).
  std::string GetBannerId(BannerPlacement placement) const;
  std::string GetInterstitalId(InterstialPlacement placement) const;
  std::string GetRewardId(RewardPlacement placement) const;
  std::string GetAppId() const { return appIds.androidAppId; }

  // content/ads/<name>.json
  static std::filesystem::path ResourcePath(const std::string& name = kResourceName);
  // The asset, or a failure with a message naming the file and the field when a lookup would have
  // nothing to return (a missing array, too few entries, an entry without its Android unit).
  // What no lookup reads (an entry's placement label, the iOS identifiers, extra entries) is
  // kept as it is and anything odd about it logged.
  static engine::Result<GoogleMobileAdsSettings> Load(const std::filesystem::path& file);
  static engine::Result<GoogleMobileAdsSettings> Parse(const std::string& text, const std::string& fileName);
};

}  // namespace Velmora::Ads
