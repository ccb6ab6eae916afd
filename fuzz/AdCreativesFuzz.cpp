// content/ads/HouseAdCreatives.json: the house ads' texts and colours.
#include "engine/services/ads/AdCreatives.h"
#include "fuzz/FuzzSupport.h"

// Feeds arbitrary bytes to the creatives parser. A refusal has its message checked against the
// file name prefix; a set that loads must hold at least one creative for each of the four formats
// listed.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const engine::Result<engine::AdCreatives> creatives =
      engine::AdCreatives::Parse(fuzz::Text(data, size), "creatives.json");
  if (!creatives) {
    fuzz::CheckMessage(creatives.Error(), "creatives.json: ");
    return 0;
  }
  for (const engine::AdFormat format : {engine::AdFormat::Banner, engine::AdFormat::Rectangle,
                                        engine::AdFormat::Interstitial, engine::AdFormat::Rewarded}) {
    fuzz::Check(!creatives->OfFormat(format).empty(), "a loaded set without a creative of a format");
  }
  return 0;
}
