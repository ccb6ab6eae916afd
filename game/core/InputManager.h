#pragma once
// The input gate every button handler passes first: one tap through with a click, then all UI
// input off for a short time so a second tap cannot start a second action.
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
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

  // When the shut gate opens again by itself (game time); below 0 when it is open or waits to
  // be told.
  double ReopensAt() const { return isTouchAvailable ? -1.0 : reopenAt_; }
  // Takes a gate's state over from another run: open, or shut until `reopenAt` (below 0:
  // until told).
  void RestoreGate(bool open, double reopenAt);

 protected:
  // Replaces the single-instance step: finds the dispatcher and does not register itself.
  // Also follows scene loads, so the gate's state reaches each new scene's dispatcher.
  void Awake() override;
  void OnDestroy() override;

 private:
  // The dispatcher the UI input goes through (the first on an active object); the one held
  // when the scenes have none.
  engine::EventSystem* Dispatcher();
  // A new scene brings its own dispatcher, switched on: it takes the gate's state at once.
  void OnSceneLoaded(engine::Scene& scene);
  void SetOpen(bool open);
  void CloseAndScheduleReopen(float delay);

  double reopenAt_ = -1.0;
};

}  // namespace Velmora
