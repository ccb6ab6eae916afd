/*
 * Finds the taxi by its tag once, at start, so the taxi has to be in the world by then.
 */
#include "game/session/TaxiCameraRig.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/vehicle/ChaseCamera.h"
#include "game/core/Constants.h"
#include "engine/vehicle/VehicleController.h"

void TaxiCameraRig::Start() {
  auto* camera = GetObject().GetComponent<engine::ChaseCamera>();
  if (camera == nullptr) return;
  camera->target = GetWorld().FindWithTag(Velmora::Constants::Player);
  if (camera->target != nullptr) {
    if (const auto* car = camera->target->GetComponent<engine::VehicleController>())
      camera->hoodPosition = car->model.hoodPosition;
  }
  // Comes last, so that the snap works with the target and hood point just set.
  camera->Snap();
}
