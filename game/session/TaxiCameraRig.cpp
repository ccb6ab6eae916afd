#include "game/session/TaxiCameraRig.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/vehicle/ChaseCamera.h"
#include "game/core/Constants.h"
#include "game/core/StaticDataHandler.h"
#include "game/city/Taxi.h"

void TaxiCameraRig::Start() {
  auto* camera = GetObject().GetComponent<engine::ChaseCamera>();
  if (camera == nullptr) return;
  camera->target = GetWorld().FindWithTag(Velmora::Constants::Player);
  camera->hoodPosition = game::TaxiHoodPosition(Velmora::StaticDataHandler::Instance()->SelectedCar);
  camera->Snap();
}
