#pragma once
// A drivable car object: the VehicleController, the drawn body, door and wheels (the wheels
// follow the raycast wheels each frame), the sound holders "All Audio Sources" and
// "Exhaust Flame AudioSource", and the boarding point "GetInPos" beside the front-left door
// ("Door1").
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/vehicle/CarModel.h"

namespace engine {

// Moves the drawn wheels to where the raycast wheels are.
class VehicleVisuals : public Component {
 protected:
  void LateUpdate() override;
};

// Height of the ground below a car model's origin when it stands on its springs.
float GroundBelowOrigin(const CarModel& model);

// Made inactive when `inactive` (a template for copies), else live at once.
Object& BuildVehicleObject(Scene& scene, const CarModel& model, const std::string& name, bool inactive = false);

}  // namespace engine
