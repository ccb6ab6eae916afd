/*
 * Captures the state a level's run begins from into a LevelStart, and puts a recorded one back
 * into a replay's world. BeginLevelRun fixes the ad and player seeds first, then reads the clock,
 * store, selections, remote values, gate, overlays and ad slots. ApplyLevelStart writes the
 * matching parts back through the same singletons, so a field added to one side needs its
 * counterpart on the other. Both go through Overlays and Adapter, which keeps the overlay bits and
 * the ad slots meaning the same thing in each direction.
 */
#include "game/replay/LevelStartState.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/services/Services.h"
#include "engine/services/ads/HouseAdNetwork.h"
#include "engine/services/common/Reachability.h"
#include "engine/services/localization/Localization.h"
#include "engine/services/remote/RemoteConfigClient.h"
#include "game/ads/AdManager.h"
#include "game/ads/GoogleMobileAdsManager.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/core/InputManager.h"
#include "game/core/StaticDataHandler.h"
#include "game/overlays/GlobalUIController.h"
#include "game/remote/FirebaseManager.h"

namespace game {
namespace {

using Velmora::GlobalUIController;

// The global overlays in the order of their bits.
std::array<engine::Ref<engine::Object>*, 7> Overlays(GlobalUIController& ui) {
  // The position here is the bit number in overlaysShown: startScreen is bit 0,
  // internetCheckScreen bit 6. Reordering would make existing recordings show the wrong overlays,
  // so new ones go at the end.
  return {&ui.startScreen, &ui.exitScreen,      &ui.rateusScreen,       &ui.loadingScreen,
          &ui.totalCash,   &ui.AdLoadingScreen, &ui.internetCheckScreen};
}

// Null when there is no AdManager or its behaviour is of another type; both callers then skip the
// ad slots.
Velmora::Ads::GoogleMobileAdsManager* Adapter() {
  Velmora::Ads::AdManager* ads = Velmora::Ads::AdManager::Instance();
  return ads != nullptr ? dynamic_cast<Velmora::Ads::GoogleMobileAdsManager*>(ads->adBehaviour.Get()) : nullptr;
}

}  // namespace

LevelStart BeginLevelRun(engine::World& world, bool autoplay) {
  LevelStart start;
  engine::HouseAdNetwork& network = engine::Services::Ads();
  // The seed is drawn from the running network and then fed back to it, so the chances from here
  // on follow from a number the recording holds.
  start.adSeed = network.DrawSeed();
  network.Reseed(start.adSeed);
  start.adBehaviour = network.Behaviour();
  // The flag is set only when a player is really found in the world; otherwise both autoplay
  // fields keep their defaults.
  if (autoplay) {
    if (AutoPlayer* player = world.FindObjectOfType<AutoPlayer>()) {
      start.autoplay = true;
      start.autoplaySeed = player->ReseedForLevel();
    }
  }

  start.clock = world.SavedTime();
  start.store = world.Store().Entries();
  const Velmora::StaticDataHandler& data = *Velmora::StaticDataHandler::Instance();
  start.cashCollected = data.cashCollected;
  start.levelCompleteFreq = data.levelCompleteFreq;
  start.levelFailAdFreq = data.levelFailAdFreq;
  start.levelSelectionAdFreq = data.levelSelectionAdFreq;
  start.isLevelSelection = data.isLevelSelection;
  FirebaseManager& remote = *FirebaseManager::Instance();
  // DefaultValues supplies only the keys; what is stored is the value in force for each, which may
  // differ from the fallback.
  for (const auto& [key, fallback] : FirebaseManager::DefaultValues())
    start.remote.emplace_back(key, remote.GetFirebaseValue(key));
  const Velmora::InputManager& gate = *Velmora::InputManager::Instance();
  start.inputOpen = gate.isTouchAvailable;
  start.inputReopensAt = gate.ReopensAt();
  start.language = engine::Localization::Main().CurrentLanguage();
  start.reachable = engine::Reachability::IsReachable();
  GlobalUIController& ui = *GlobalUIController::Instance();
  const auto overlays = Overlays(ui);
  for (std::size_t i = 0; i < overlays.size(); ++i) {
    if (engine::IsShown(*overlays[i])) start.overlaysShown |= 1u << i;
  }
  start.rewardedTag = Velmora::Ads::AdManager::Instance()->rewardedVideoTag;
  // Only a warning: the capture goes on and the level is still recorded.
  if (network.Showing() != nullptr) engine::log::Warn("replay: a full-screen ad is on screen as the level starts");
  if (const Velmora::Ads::GoogleMobileAdsManager* adapter = Adapter()) start.ads = adapter->CaptureSlots();
  return start;
}

engine::Status ApplyLevelStart(engine::World& world, const LevelRecording& recording) {
  const LevelStart& start = recording.start;
  // Comes first because it can fail: on failure nothing below has been changed yet.
  if (engine::Status clock = world.RestoreTime(start.clock); !clock) return clock;

  Velmora::StaticDataHandler& data = *Velmora::StaticDataHandler::Instance();
  data.cashCollected = start.cashCollected;
  data.levelCompleteFreq = start.levelCompleteFreq;
  data.levelFailAdFreq = start.levelFailAdFreq;
  data.levelSelectionAdFreq = start.levelSelectionAdFreq;
  data.isLevelSelection = start.isLevelSelection;
  // Level and car come from the recording itself, since LevelStart does not hold them.
  data.SelectedLevel = recording.level;
  data.SelectedCar = recording.car;

  // The recorded texts go in as remote config defaults, under the keys they were captured with.
  std::vector<std::pair<std::string, engine::ConfigDefault>> remote;
  for (const auto& [key, value] : start.remote) remote.emplace_back(key, value);
  (void)engine::Services::RemoteConfig().SetDefaults(remote);

  Velmora::InputManager::Instance()->RestoreGate(start.inputOpen, start.inputReopensAt);
  // An empty language leaves the current one in place.
  if (!start.language.empty()) engine::Localization::Main().SetCurrentLanguage(start.language);
  engine::Reachability::SetOverride(start.reachable ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                    : engine::NetworkReachability::NotReachable);
  GlobalUIController& ui = *GlobalUIController::Instance();
  const auto overlays = Overlays(ui);
  // Hides as well as shows, so overlays left from start-up do not linger. With overlaysShown 5
  // (binary 101), bits 0 and 2 show startScreen and rateusScreen, and the other five are hidden.
  for (std::size_t i = 0; i < overlays.size(); ++i)
    engine::SetShown(*overlays[i], (start.overlaysShown >> i & 1u) != 0);
  Velmora::Ads::AdManager::Instance()->rewardedVideoTag = start.rewardedTag;

  engine::HouseAdNetwork& network = engine::Services::Ads();
  // The same seed BeginLevelRun reseeded with, so the network's chances start from the same point
  // as in the recorded run.
  network.Reseed(start.adSeed);
  network.SetBehaviour(start.adBehaviour);
  if (Velmora::Ads::GoogleMobileAdsManager* adapter = Adapter()) adapter->RestoreSlots(start.ads);
  return engine::Ok();
}

}  // namespace game
