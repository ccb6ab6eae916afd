#include "game/scenes/LevelLaunch.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "game/core/Constants.h"
#include "game/core/StaticDataHandler.h"
#include "game/overlays/GlobalOverlays.h"
#include "game/scenes/GameScenes.h"

namespace game {
namespace {

// Starts after the managers (it comes after them in the scene), so they are awake and started.
class LevelLauncher : public engine::Component {
 public:
  LevelLauncher(int level, int car) : level_(level), car_(car) {}

 protected:
  void Start() override {
    Velmora::StaticDataHandler& selection = *Velmora::StaticDataHandler::Instance();
    selection.SelectedLevel = level_;
    selection.SelectedCar = car_;
    engine::log::Info("launching level ", level_ + 1, " with car ", car_);
    GetWorld().LoadScene(Velmora::Constants::GameScene);
  }

 private:
  int level_;
  int car_;
};

}  // namespace

void RegisterLevelLaunch(engine::World& world, int level, int car) {
  world.RegisterScene(kLevelLaunchScene, [level, car](engine::Scene& scene) {
    BuildManagers(scene);
    Velmora::BuildGlobalOverlays(scene);
    scene.CreateObject("LevelLauncher").AddComponent<LevelLauncher>(level, car);
  });
}

}  // namespace game
