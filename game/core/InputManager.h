#pragma once
// The input gate every button handler passes first: one tap through with a click, then all UI
// input off for a short time so a second tap cannot start a second action.
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"
#include "game/core/Singleton.h"

namespace Velmora {

class InputManager : public Singleton<InputManager> {
 public:
  InputManager() = default;
  InputManager(const InputManager&) = default;

  bool isTouchAvailable = true;
  engine::Ref<engine::EventSystem> eventSystem;

  bool canInput(float delay = 0.25f, bool disableOnAvailable = true);
  void EnableTouch();
  void DisableTouch();
  void DisableTouchForDelay(float delay = 0.25f);
  engine::Sequence EnableTouchAfterDelay(float delay);

 protected:
  // Replaces the single-instance step: finds the dispatcher and does not register itself.
  void Awake() override;

 private:
  // The dispatcher of the loaded scenes; searched again when the one held was destroyed with
  // its scene.
  engine::EventSystem* Dispatcher();
  void SetOpen(bool open);
  void CloseAndScheduleReopen(float delay);
};

}  // namespace Velmora
