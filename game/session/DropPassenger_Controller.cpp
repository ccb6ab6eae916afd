/*
 * Runs the ride's door sequences as this component's own, started by the figure being shown;
 * without a ride nothing happens.
 */
#include "game/session/DropPassenger_Controller.h"

#include "engine/core/Log.h"
#include "game/session/CarManager.h"

void DropPassenger_Controller::OnEnable() {
  CarManager* ride = CarManager::instance.Get();
  if (ride == nullptr) return;
  engine::log::Info("DropPassenger_Controller: the passenger gets out");
  StartSequence(ride->DoorOPening());
}

void DropPassenger_Controller::Doorclose() {
  if (CarManager* ride = CarManager::instance.Get()) StartSequence(ride->Drop_DoorClosing());
}
