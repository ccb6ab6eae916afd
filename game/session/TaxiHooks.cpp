#include "game/session/TaxiHooks.h"

#include "engine/vehicle/VehicleController.h"
#include "game/core/AudioManager.h"
#include "game/session/GameManager.h"

void ConnectTaxiHooks(engine::VehicleController& controller) {
  controller.onTankEmpty = [](engine::VehicleController& car) {
    // One check at a time: the evaluations that find the tank empty while one waits start no
    // other, whose freeze would undo a rescue granted in the meantime. A decided level has none.
    constexpr const char* kCheck = "Checking_OutOfFuel";
    GameManager* game = GameManager::_instance.Get();
    if (game == nullptr || game->LevelOver() || car.IsSequenceRunning(kCheck)) return;
    car.StartSequence(game->Checking_OutOfFuel(), kCheck);
  };
  controller.startSoundAllowed = [] { return Velmora::AudioManager::Instance()->IsSoundEnabled(); };
}
