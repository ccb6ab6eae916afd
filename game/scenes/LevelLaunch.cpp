/*
 * Starts a run directly in a chosen level. The registered scene builds the managers and overlays,
 * then adds a launcher that asks StartUpSettled every frame. Once that holds, the launcher stores
 * level and car in StaticDataHandler and loads the game scene.
 */
#include "game/scenes/LevelLaunch.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "engine/services/ads/HouseAdNetwork.h"
#include "game/ads/GoogleMobileAdsManager.h"
#include "game/core/Constants.h"
#include "game/core/StaticDataHandler.h"
#include "game/overlays/GlobalOverlays.h"
#include "game/remote/FirebaseManager.h"
#include "game/scenes/GameScenes.h"

namespace game {
namespace {

// Comes after the managers in the scene, so they are awake and started before it looks.
class LevelLauncher : public engine::Component {
 public:
  LevelLauncher(int level, int car) : level_(level), car_(car) {}

 protected:
  void Update() override {
    // The flag keeps later frames from asking for the load again.
    if (launched_ || !StartUpSettled(GetWorld())) return;
    launched_ = true;
    Velmora::StaticDataHandler& selection = *Velmora::StaticDataHandler::Instance();
    // The selections go in before the load, because the game scene's GameManager reads them as it
    // starts.
    selection.SelectedLevel = level_;
    selection.SelectedCar = car_;
    // The level is stored 0-based but logged 1-based, so level 0 reads as 1.
    engine::log::Info("launching level ", level_ + 1, " with car ", car_);
    GetWorld().LoadScene(Velmora::Constants::GameScene);
  }

 private:
  int level_;
  int car_;
  bool launched_ = false;
};

}  // namespace

bool StartUpSettled(const engine::World& world) {
  const auto* remote = world.FindObjectOfType<FirebaseManager>();
  const auto* ads = world.FindObjectOfType<Velmora::Ads::GoogleMobileAdsManager>();
  // Both null tests come before the calls through the pointers, so a manager not yet built just
  // reads as unsettled.
  return remote != nullptr && remote->IsStartupDone() && ads != nullptr && engine::Services::Ads().IsInitialized() &&
         ads->LoadsStarted();
}

void RegisterLevelLaunch(engine::World& world, int level, int car) {
  world.RegisterScene(kLevelLaunchScene, [level, car](engine::Scene& scene) {
    BuildManagers(scene);
    Velmora::BuildGlobalOverlays(scene);
    scene.CreateObject("LevelLauncher").AddComponent<LevelLauncher>(level, car);
  });
}

}  // namespace game
