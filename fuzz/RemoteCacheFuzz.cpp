// The remote configuration's cache file in the data directory. What reads back is written
// again as it was read.
#include "engine/services/remote/RemoteConfigFormat.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const engine::Result<engine::ConfigCache> cache = engine::ParseConfigCache(fuzz::Text(data, size));
  if (!cache) {
    fuzz::CheckMessage(cache.Error());
    return 0;
  }
  const std::string written = engine::FormatConfigCache(*cache);
  const engine::Result<engine::ConfigCache> again = engine::ParseConfigCache(written);
  fuzz::Check(again && *again == *cache, "the cache does not read back as it was written", written);
  return 0;
}
