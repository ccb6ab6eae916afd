#pragma once
// Aims the chase camera of its object at the spawned taxi and gives it the hood-view point of
// the chosen car.
#include "engine/core/Component.h"

class TaxiCameraRig : public engine::Component {
 protected:
  void Start() override;
};
