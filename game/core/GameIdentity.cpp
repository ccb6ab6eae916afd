/*
 * Supplies fixed identity values; both version texts come from TAXISHIFT_VERSION, so they cannot
 * disagree.
 */
#include "game/core/GameIdentity.h"

namespace game {

engine::ApplicationInfo GameIdentity() {
  return {.identifier = "com.velmora.taxishift", .title = "Taxi Shift", .dataDirName = "taxishift"};
}

std::string GameUserAgent() { return std::string("taxishift/") + TAXISHIFT_VERSION; }

std::string GameVersion() { return TAXISHIFT_VERSION; }

}  // namespace game
