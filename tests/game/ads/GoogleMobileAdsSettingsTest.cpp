/*
 * Checks how the ad unit settings are read from JSON, and which oddities are merely logged and
 * which refuse the asset. Apart from the content asset and the two unreadable inputs, the tests
 * start from the complete asset that Asset() builds, and the table tests change one thing in a
 * fresh copy per case. The fixture turns that copy back into text, so the real parser runs on it.
 * Outcomes are read from the returned Result and from the captured log, which the fixture switches
 * on before each test and off after it.
 */
#include "game/ads/GoogleMobileAdsSettings.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace {

using namespace Velmora::Ads;
using Json = nlohmann::json;

// An asset with a distinct ad unit per entry: "<kind>-<index>-android" (and "-ios").
Json Asset() {
  // The index in the unit name is the entry's position, so a returned text tells which entry a
  // lookup read: the third interstitial gets "interstitial-2-android".
  auto entries = [](const char* kind, std::initializer_list<const char*> labels) {
    Json list = Json::array();
    int index = 0;
    for (const char* label : labels) {
      const std::string unit = std::string(kind) + "-" + std::to_string(index++);
      // Three pairs that each begin with a text become one JSON object here, not an array of
      // arrays.
      list.push_back(
          {{"adPlacements", label}, {"androidPlacementId", unit + "-android"}, {"iosPlacementId", unit + "-ios"}});
    }
    return list;
  };
  return {
      {"appIds", {{"androidAppId", "app-android"}, {"iOSAppId", "app-ios"}}},
      {"bannerAds", entries("banner", {"TOP", "RECTANGLE"})},
      {"interstitialAds",
       entries("interstitial", {"LAUNCH", "LEVEL_SELECTION", "LEVEL_RESULT", "LEVEL_PAUSE", "EXIT", "OTHER"})},
      {"rewardAds", entries("reward", {"REGULAR", "SPIN_REWARD"})},
  };
}

class GoogleMobileAdsSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::log::SetQuiet(true);
    // The capture is emptied once it is on, so that a test expecting an empty log sees only its
    // own lines.
    engine::log::SetCapture(true);
    engine::log::TakeCaptured();
  }
  // The log switches are shared by the whole process and would otherwise stay set for the tests
  // that follow.
  void TearDown() override {
    engine::log::SetCapture(false);
    engine::log::SetQuiet(false);
  }
  // The file name passed here is the prefix the expected log lines and errors begin with.
  engine::Result<GoogleMobileAdsSettings> Parse(const Json& asset) {
    return GoogleMobileAdsSettings::Parse(asset.dump(), "GoogleMobileAdsSetting.json");
  }
};

TEST_F(GoogleMobileAdsSettingsTest, EachLookupReturnsTheAndroidUnitOfTheEntryAtThePlacementsIndex) {
  const auto settings = Parse(Asset());
  // Stops the test on a failed parse, because the lines below dereference the result.
  ASSERT_TRUE(settings) << settings.Error();
  EXPECT_EQ(settings->GetAppId(), "app-android");
  EXPECT_EQ(settings->GetBannerId(BannerPlacement::TOP), "banner-0-android");
  EXPECT_EQ(settings->GetBannerId(BannerPlacement::RECTANGLE), "banner-1-android");
  const std::pair<InterstialPlacement, const char*> interstitials[] = {
      {InterstialPlacement::LAUNCH, "interstitial-0-android"},
      {InterstialPlacement::LEVEL_SELECTION, "interstitial-1-android"},
      {InterstialPlacement::LEVEL_RESULT, "interstitial-2-android"},
      {InterstialPlacement::LEVEL_PAUSE, "interstitial-3-android"},
      {InterstialPlacement::EXIT, "interstitial-4-android"},
      {InterstialPlacement::OTHER, "interstitial-5-android"},
  };
  for (const auto& [placement, unit] : interstitials) EXPECT_EQ(settings->GetInterstitalId(placement), unit);
  EXPECT_EQ(settings->GetRewardId(RewardPlacement::REGULAR), "reward-0-android");
  EXPECT_EQ(settings->GetRewardId(RewardPlacement::SPIN_REWARD), "reward-1-android");
  // Taken after the lookups, so neither parsing nor looking up may log anything.
  EXPECT_EQ(engine::log::TakeCaptured(), "") << "a clean asset loads without a word";
}

TEST_F(GoogleMobileAdsSettingsTest, TheContentAssetLoadsCleanly) {
  // Reads the file at the game's own resource path, so renaming one of these three units in the
  // content fails here.
  const auto settings = GoogleMobileAdsSettings::Load(GoogleMobileAdsSettings::ResourcePath());
  ASSERT_TRUE(settings) << settings.Error();
  EXPECT_EQ(settings->GetBannerId(BannerPlacement::RECTANGLE), "house-banner-rectangle-android");
  EXPECT_EQ(settings->GetInterstitalId(InterstialPlacement::OTHER), "house-interstitial-other-android");
  EXPECT_EQ(settings->GetRewardId(RewardPlacement::SPIN_REWARD), "house-rewarded-spin-android");
  EXPECT_EQ(engine::log::TakeCaptured(), "");
}

// What the lookups do not read (the entry's own label, the iOS identifiers, entries past the
// last placement) cannot make the asset unusable: it loads, and a line names what is odd.
TEST_F(GoogleMobileAdsSettingsTest, WhatNoLookupReadsIsLoggedNotRefused) {
  // One edit to a fresh asset, and the log line it must cause.
  struct Case {
    std::function<void(Json&)> change;
    const char* line;  // expected in the log; empty for none
  };
  // Swapping the first two labels leaves entry 0 labelled LEVEL_SELECTION in the place of LAUNCH:
  // the line names that mismatch, yet LAUNCH still gets "interstitial-0-android". An empty iOS
  // identifier passes silently, while a number in its place is logged.
  const std::vector<Case> cases = {
      {[](Json& j) { std::swap(j["interstitialAds"][0]["adPlacements"], j["interstitialAds"][1]["adPlacements"]); },
       "GoogleMobileAdsSetting.json: interstitialAds[0].adPlacements is 'LEVEL_SELECTION' but the entry serves LAUNCH"},
      {[](Json& j) { j["bannerAds"][1].erase("adPlacements"); },
       "GoogleMobileAdsSetting.json: bannerAds[1].adPlacements is missing"},
      {[](Json& j) { j["rewardAds"][0]["iosPlacementId"] = ""; }, ""},
      {[](Json& j) { j["appIds"]["iOSAppId"] = ""; }, ""},
      {[](Json& j) { j["rewardAds"][1]["iosPlacementId"] = 5; },
       "GoogleMobileAdsSetting.json: rewardAds[1].iosPlacementId is not a text"},
      {[](Json& j) { j["bannerAds"].push_back(j["bannerAds"][0]); },
       "GoogleMobileAdsSetting.json: bannerAds has 3 entries; the ones past 2 are not used"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Built anew for each case, so that the edits do not add up.
    Json asset = Asset();
    c.change(asset);
    const auto settings = Parse(asset);
    ASSERT_TRUE(settings) << settings.Error();
    // The lookups still go by position.
    EXPECT_EQ(settings->GetInterstitalId(InterstialPlacement::LAUNCH), "interstitial-0-android");
    EXPECT_EQ(settings->GetBannerId(BannerPlacement::RECTANGLE), "banner-1-android");
    EXPECT_EQ(settings->GetRewardId(RewardPlacement::SPIN_REWARD), "reward-1-android");
    // Taking the log also empties it, which keeps one case's line out of the next case's check.
    const std::string log = engine::log::TakeCaptured();
    // An empty text is found in any log, so a search could not prove silence; the silent cases
    // compare the whole log instead.
    if (*c.line == '\0') {
      EXPECT_EQ(log, "");
    } else {
      // A search is enough, since one edit can touch two entries, as the label swap does.
      EXPECT_NE(log.find(c.line), std::string::npos) << log;
    }
  }
}

// What would leave a lookup with nothing to return refuses the asset, naming the file and the
// field.
TEST_F(GoogleMobileAdsSettingsTest, WhatALookupNeedsRefusesTheAssetNamingTheFileAndTheField) {
  struct Case {
    std::function<void(Json&)> breakIt;
    const char* message;
  };
  // Each edit breaks one field. Erasing banner 1 of 2, for example, leaves a single entry where
  // the two placements need one each, hence "has 1 entries; it needs 2".
  const std::vector<Case> cases = {
      {[](Json& j) { j.erase("appIds"); }, "appIds is missing or not an object"},
      {[](Json& j) { j["appIds"]["androidAppId"] = ""; }, "appIds.androidAppId is not a non-empty text"},
      {[](Json& j) { j["bannerAds"].erase(1); }, "bannerAds has 1 entries; it needs 2, one per placement"},
      {[](Json& j) { j["interstitialAds"] = "x"; }, "interstitialAds is missing or not an array"},
      {[](Json& j) { j.erase("rewardAds"); }, "rewardAds is missing or not an array"},
      {[](Json& j) { j["rewardAds"][1].erase("androidPlacementId"); }, "rewardAds[1].androidPlacementId is missing"},
      {[](Json& j) { j["interstitialAds"][4]["androidPlacementId"] = 7; },
       "interstitialAds[4].androidPlacementId is not a non-empty text"},
      {[](Json& j) { j["bannerAds"][0] = 1; }, "bannerAds[0] is not an object"},
  };
  for (const Case& c : cases) {
    Json broken = Asset();
    c.breakIt(broken);
    const auto refused = Parse(broken);
    EXPECT_FALSE(refused) << c.message;
    // The whole error is compared, so it must hold this one fault and nothing more.
    EXPECT_EQ(refused.Error(), std::string("GoogleMobileAdsSetting.json: ") + c.message);
  }
  // The array is never closed, so parsing fails before any field is looked at, and the error
  // carries the name given here.
  const auto notJson = GoogleMobileAdsSettings::Parse("[1", "s.json");
  EXPECT_FALSE(notJson);
  EXPECT_EQ(notJson.Error(), "s.json: not valid JSON");
  const auto missing = GoogleMobileAdsSettings::Load("/nonexistent/GoogleMobileAdsSetting.json");
  EXPECT_FALSE(missing);
  // Only the path is looked for; the rest of the message is free to change.
  EXPECT_NE(missing.Error().find("/nonexistent/GoogleMobileAdsSetting.json"), std::string::npos);
}

}  // namespace
