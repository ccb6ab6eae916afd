#include "game/ads/GoogleMobileAdsSettings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>

namespace {

using namespace Velmora::Ads;

TEST(GoogleMobileAdsSettings, TheContentAssetLoadsWithOneUnitPerPlacement) {
  std::string error;
  const auto settings = GoogleMobileAdsSettings::Load(GoogleMobileAdsSettings::ResourcePath(), &error);
  ASSERT_TRUE(settings.has_value()) << error;
  EXPECT_EQ(settings->GetAppId(), settings->appIds.androidAppId);
  EXPECT_EQ(settings->GetBannerId(BannerPlacement::RECTANGLE), settings->bannerAds[1].androidPlacementId);
  EXPECT_EQ(settings->GetInterstitalId(InterstialPlacement::OTHER), settings->interstitialAds[5].androidPlacementId);
  EXPECT_EQ(settings->GetRewardId(RewardPlacement::SPIN_REWARD), settings->rewardAds[1].androidPlacementId);
  EXPECT_NE(settings->GetBannerId(BannerPlacement::TOP), settings->GetBannerId(BannerPlacement::RECTANGLE));
}

// Each broken variant of a valid asset must be refused with the file and the field named.
TEST(GoogleMobileAdsSettings, ValidationNamesTheFileAndTheField) {
  std::string error;
  const auto file = GoogleMobileAdsSettings::ResourcePath();
  std::string text;
  {
    std::ifstream in(file);
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  const nlohmann::json valid = nlohmann::json::parse(text);
  struct Case {
    std::function<void(nlohmann::json&)> breakIt;
    const char* message;
  };
  const std::vector<Case> cases = {
      {[](nlohmann::json& j) { j.erase("appIds"); }, "appIds is missing"},
      {[](nlohmann::json& j) { j["appIds"]["iOSAppId"] = ""; }, "appIds.iOSAppId is not a non-empty text"},
      {[](nlohmann::json& j) { j["bannerAds"].erase(1); }, "bannerAds has 1 entries; it needs 2"},
      {[](nlohmann::json& j) { j["interstitialAds"] = "x"; }, "interstitialAds is missing or not an array"},
      {[](nlohmann::json& j) { std::swap(j["interstitialAds"][0], j["interstitialAds"][1]); },
       "interstitialAds[0].adPlacements is 'LEVEL_SELECTION' but entry 0 is for LAUNCH"},
      {[](nlohmann::json& j) { j["rewardAds"][1].erase("androidPlacementId"); }, "rewardAds[1].androidPlacementId is missing"},
      {[](nlohmann::json& j) { j["rewardAds"][0]["iosPlacementId"] = 5; }, "rewardAds[0].iosPlacementId is not a non-empty text"},
      {[](nlohmann::json& j) { j["bannerAds"][0] = 1; }, "bannerAds[0] is not an object"},
  };
  for (const Case& c : cases) {
    nlohmann::json broken = valid;
    c.breakIt(broken);
    EXPECT_FALSE(GoogleMobileAdsSettings::Parse(broken.dump(), "GoogleMobileAdsSetting.json", &error).has_value());
    const std::string expected = std::string("GoogleMobileAdsSetting.json: ") + c.message;
    EXPECT_EQ(error.rfind(expected, 0), 0u) << error;
  }
  EXPECT_FALSE(GoogleMobileAdsSettings::Parse("[1", "s.json", &error).has_value());
  EXPECT_EQ(error, "s.json: not valid JSON");
  EXPECT_FALSE(GoogleMobileAdsSettings::Load("/nonexistent/GoogleMobileAdsSetting.json", &error).has_value());
  EXPECT_NE(error.find("/nonexistent/GoogleMobileAdsSetting.json"), std::string::npos);
}

}  // namespace
