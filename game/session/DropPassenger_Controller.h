#pragma once
// On each passenger figure that gets out at the drop point: when the figure is shown, the
// taxi's door opens for it.
#include "engine/core/Component.h"

class DropPassenger_Controller : public engine::Component {
 public:
  // Closes the door after the drop; available to the scene content.
  void Doorclose();

 protected:
  void OnEnable() override;
};
