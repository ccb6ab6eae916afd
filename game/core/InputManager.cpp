/*
 * Switches the UI's event dispatcher on and off as a gate for taps. State changes pass through
 * SetOpen, which keeps isTouchAvailable and the dispatcher in step; a timed closing also starts a
 * named sequence that opens the gate again, with reopenAt_ holding its due time.
 */
#include "game/core/InputManager.h"

#include <algorithm>

#include "engine/ui/UiInput.h"
#include "game/core/AudioManager.h"

namespace Velmora {

namespace {
constexpr const char* kReopen = "EnableTouchAfterDelay";
}

void InputManager::Awake() {
  if (!eventSystem) eventSystem = engine::ActiveEventSystem(GetWorld());
  GetWorld().sceneLoaded.Add(this, &InputManager::OnSceneLoaded);
}

void InputManager::OnDestroy() { GetWorld().sceneLoaded.Remove(this, &InputManager::OnSceneLoaded); }

engine::EventSystem* InputManager::Dispatcher() {
  // Looked up on each call, since a scene change can bring another dispatcher.
  if (engine::EventSystem* active = engine::ActiveEventSystem(GetWorld())) eventSystem = active;
  return eventSystem.Get();
}

void InputManager::OnSceneLoaded(engine::Scene& /*scene*/) { SetOpen(isTouchAvailable); }

void InputManager::SetOpen(bool open) {
  isTouchAvailable = open;
  if (engine::EventSystem* dispatcher = Dispatcher()) dispatcher->SetEnabled(open);
}

void InputManager::CloseAndScheduleReopen(float delay) {
  SetOpen(false);
  // A pending reopening must go first: closed for 1 s at time 0 and again at 0.5, the gate would
  // otherwise open at 1 instead of 1.5.
  StopSequence(kReopen);
  reopenAt_ = GetWorld().Time() + static_cast<double>(delay);
  StartSequence(EnableTouchAfterDelay(delay), kReopen);
}

void InputManager::RestoreGate(bool open, double reopenAt) {
  StopSequence(kReopen);
  SetOpen(open);
  reopenAt_ = -1.0;
  if (open || reopenAt < 0.0) return;
  reopenAt_ = reopenAt;
  // A time already past becomes a wait of 0.
  StartSequence(EnableTouchAfterDelay(static_cast<float>(std::max(0.0, reopenAt - GetWorld().Time()))), kReopen);
}

bool InputManager::canInput(float delay, bool disableOnAvailable) {
  if (!isTouchAvailable) return false;
  if (!disableOnAvailable) return true;
  AudioManager::Instance()->PlayButtonClickSound();
  CloseAndScheduleReopen(delay);
  return true;
}

void InputManager::EnableTouch() { SetOpen(true); }
void InputManager::DisableTouch() { SetOpen(false); }
void InputManager::DisableTouchForDelay(float delay) { CloseAndScheduleReopen(delay); }

engine::Sequence InputManager::EnableTouchAfterDelay(float delay) {
  co_await engine::WaitSeconds{delay};
  reopenAt_ = -1.0;
  EnableTouch();
}

}  // namespace Velmora
