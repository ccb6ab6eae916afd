#include "game/ads/GoogleMobileAdsSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/services/common/AtomicFile.h"
#include "engine/services/common/Content.h"
#include "game/core/DataFile.h"

namespace Velmora::Ads {
namespace {

using Json = nlohmann::json;

// Collects what is odd but harmless, to be logged once the asset is read.
using Notes = std::vector<std::string>;

// A field a lookup returns: refused unless it is a non-empty text.
std::string RequireText(const Json& object, const std::string& where, const char* field) {
  if (!object.contains(field)) throw game::DataError(where + "." + field + " is missing");
  const Json& value = object[field];
  if (!value.is_string() || value.get<std::string>().empty())
    throw game::DataError(where + "." + field + " is not a non-empty text");
  return value.get<std::string>();
}

// A field no lookup reads: kept when it is a text (empty allowed), else noted and left empty.
std::string OptionalText(const Json& object, const std::string& where, const char* field, Notes& notes) {
  if (!object.contains(field)) {
    notes.push_back(where + "." + field + " is missing");
    return {};
  }
  const Json& value = object[field];
  if (!value.is_string()) {
    notes.push_back(where + "." + field + " is not a text");
    return {};
  }
  return value.get<std::string>();
}

// Reads one placement array. The lookups go by position, entry i for the placement of value i,
// so fewer than `count` entries or an unusable entry refuses the asset; the entry's own
// placement label is not consulted, and one that names another placement is only noted.
template <class Entry, class Placement>
std::vector<Entry> ReadPlacements(const Json& root, const char* field, int count, Notes& notes) {
  if (!root.contains(field) || !root[field].is_array())
    throw game::DataError(std::string(field) + " is missing or not an array");
  const Json& list = root[field];
  if (static_cast<int>(list.size()) < count) {
    throw game::DataError(std::string(field) + " has " + std::to_string(list.size()) + " entries; it needs " +
                          std::to_string(count) + ", one per placement");
  }
  if (static_cast<int>(list.size()) > count) {
    notes.push_back(std::string(field) + " has " + std::to_string(list.size()) + " entries; the ones past " +
                    std::to_string(count) + " are not used");
  }
  std::vector<Entry> entries;
  for (int i = 0; i < count; ++i) {
    const std::string where = std::string(field) + "[" + std::to_string(i) + "]";
    const Json& item = list[static_cast<std::size_t>(i)];
    if (!item.is_object()) throw game::DataError(where + " is not an object");
    Entry entry;
    entry.adPlacements = static_cast<Placement>(i);
    entry.androidPlacementId = RequireText(item, where, "androidPlacementId");
    entry.iosPlacementId = OptionalText(item, where, "iosPlacementId", notes);
    const std::string serves = ToString(entry.adPlacements);
    const std::string label = OptionalText(item, where, "adPlacements", notes);
    if (item.contains("adPlacements") && item["adPlacements"].is_string() && label != serves) {
      notes.push_back(where + ".adPlacements is '" + label + "' but the entry serves " + serves +
                      " (entries are read by position)");
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

template <class Entries, class Placement>
std::string IdAt(const Entries& entries, Placement placement) {
  const auto index = static_cast<std::size_t>(placement);
  return index < entries.size() ? entries[index].androidPlacementId : std::string();
}

}  // namespace

std::string GoogleMobileAdsSettings::GetBannerId(BannerPlacement placement) const { return IdAt(bannerAds, placement); }
std::string GoogleMobileAdsSettings::GetInterstitalId(InterstialPlacement placement) const {
  return IdAt(interstitialAds, placement);
}
std::string GoogleMobileAdsSettings::GetRewardId(RewardPlacement placement) const { return IdAt(rewardAds, placement); }

std::filesystem::path GoogleMobileAdsSettings::ResourcePath(const std::string& name) {
  return engine::ContentPath("ads/" + name + ".json");
}

engine::Result<GoogleMobileAdsSettings> GoogleMobileAdsSettings::Load(const std::filesystem::path& file) {
  const engine::Result<std::string> text = engine::ReadWholeFile(file);
  if (!text) return text.TakeFailure();
  return Parse(*text, file.string());
}

engine::Result<GoogleMobileAdsSettings> GoogleMobileAdsSettings::Parse(const std::string& text,
                                                                       const std::string& fileName) {
  const Json root = Json::parse(text, nullptr, false);
  // The readers above throw their message without the file's name, which is put before it here.
  engine::Result<GoogleMobileAdsSettings> read = game::ReadDataFile([&]() -> GoogleMobileAdsSettings {
    if (root.is_discarded()) throw game::DataError("not valid JSON");
    if (!root.is_object()) throw game::DataError("not a JSON object");
    GoogleMobileAdsSettings settings;
    Notes notes;
    if (!root.contains("appIds") || !root["appIds"].is_object())
      throw game::DataError("appIds is missing or not an object");
    settings.appIds.androidAppId = RequireText(root["appIds"], "appIds", "androidAppId");
    settings.appIds.iOSAppId = OptionalText(root["appIds"], "appIds", "iOSAppId", notes);
    settings.bannerAds =
        ReadPlacements<BannerAdPlacements, BannerPlacement>(root, "bannerAds", kBannerPlacementCount, notes);
    settings.interstitialAds = ReadPlacements<InterstitialAdPlacements, InterstialPlacement>(
        root, "interstitialAds", kInterstialPlacementCount, notes);
    settings.rewardAds =
        ReadPlacements<RewardAdPlacements, RewardPlacement>(root, "rewardAds", kRewardPlacementCount, notes);
    for (const std::string& note : notes) engine::log::Warn(fileName, ": ", note);
    return settings;
  });
  if (!read) return engine::Fail(fileName + ": " + read.Error());
  return read;
}

}  // namespace Velmora::Ads
