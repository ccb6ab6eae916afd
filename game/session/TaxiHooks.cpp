#include "game/session/TaxiHooks.h"

#include "engine/vehicle/VehicleController.h"
#include "game/core/AudioManager.h"
#include "game/session/GameManager.h"

void ConnectTaxiHooks(engine::VehicleController& controller) {
  controller.onTankEmpty = [](engine::VehicleController& car) {
    // A check of its own on every evaluation that finds the tank empty.
    if (GameManager* game = GameManager::_instance.Get()) car.StartSequence(game->Checking_OutOfFuel());
  };
  controller.startSoundAllowed = [] { return Velmora::AudioManager::Instance()->IsSoundEnabled(); };
}
