/*
 * Checks the exact closed-event text of six interstitial placements from a table, so a changed
 * value fails here.
 */
#include "game/ads/AdPlacements.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Velmora::Ads::InterstialPlacement;

TEST(AdPlacementsTest, EachInterstitialPlacementHasItsClosedAnalyticsValue) {
  // LEVEL_PAUSE gives "Pause_Closed", without "Level", so the texts cannot be derived from the
  // enumerator names; a new placement needs its row by hand.
  const std::pair<InterstialPlacement, const char*> cases[] = {
      {InterstialPlacement::LAUNCH, "Launch_Closed"},
      {InterstialPlacement::LEVEL_SELECTION, "LevelSelection_Closed"},
      {InterstialPlacement::LEVEL_RESULT, "LevelResult_Closed"},
      {InterstialPlacement::LEVEL_PAUSE, "Pause_Closed"},
      {InterstialPlacement::EXIT, "Exit_Closed"},
      {InterstialPlacement::OTHER, "Other_Closed"},
  };
  for (const auto& [placement, value] : cases) {
    EXPECT_EQ(std::string(Velmora::Ads::ClosedAnalyticsValue(placement)), value) << Velmora::Ads::ToString(placement);
  }
}

}  // namespace
