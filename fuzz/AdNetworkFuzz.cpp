// The house-ad network's settings, as --ads gives them: fill=F,latency=S,show-fail=F.
#include "engine/services/ads/AdTypes.h"
#include "fuzz/FuzzSupport.h"

// Feeds arbitrary text to the parser of the ad network's settings and checks that accepted values
// lie within their ranges. The comparisons are written so that a NaN fails them too, as would an
// infinite latency.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const engine::Result<engine::AdNetworkBehaviour> behaviour = engine::ParseAdNetworkBehaviour(fuzz::Text(data, size));
  if (!behaviour) {
    fuzz::CheckMessage(behaviour.Error());
    return 0;
  }
  fuzz::Check(behaviour->fill >= 0.0 && behaviour->fill <= 1.0, "a fill rate outside 0 to 1");
  fuzz::Check(behaviour->showFail >= 0.0 && behaviour->showFail <= 1.0, "a show-failure rate outside 0 to 1");
  fuzz::Check(behaviour->latencySeconds >= 0.0 && behaviour->latencySeconds <= 3600.0, "a latency outside 0 to 3600 s");
  return 0;
}
