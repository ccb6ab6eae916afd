// content/ads/GoogleMobileAdsSetting.json: the ad network's identifiers per placement.
#include "fuzz/FuzzSupport.h"
#include "game/ads/GoogleMobileAdsSettings.h"

// Feeds arbitrary bytes to the ad settings parser; input may be accepted or refused, but a
// refusal's message is checked with its file name prefix.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto settings = Velmora::Ads::GoogleMobileAdsSettings::Parse(fuzz::Text(data, size), "ads.json");
  if (!settings) fuzz::CheckMessage(settings.Error(), "ads.json: ");
  return 0;
}
