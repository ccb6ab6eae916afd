#pragma once
// A screen that takes part in keyboard and gamepad navigation: a page, a dialog, a HUD. The
// topmost active scope (the one drawn last) owns the cancel action (Escape, the pad's B),
// says where the focus starts, and may switch navigation off for its screen: the driving HUD
// does, so arrows steer, and Space and the pad's A stay with the car.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class FocusScope : public Component {
 public:
  FocusScope() = default;
  FocusScope(const FocusScope& other)
      : Component(other), navigation(other.navigation), firstSelected(other.firstSelected) {}

  // Arrows and the D-pad move the focus, submit clicks it. Off: neither, and no focus ring.
  bool navigation = true;
  // Where the focus goes when the screen comes up (else its first reachable selectable).
  Ref<Object> firstSelected;
  // Raised by the cancel action while this is the topmost scope.
  Event<> onCancel;
  // The focus this screen had last; it comes back when the screen is on top again.
  Ref<Object> lastSelected;

  void OnCloned(const CloneMap& map) override { map.Remap(firstSelected); }
};

}  // namespace engine
