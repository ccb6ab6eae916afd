#include "game/session/HudShortcuts.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"

namespace {

// Clicks the button when it could be tapped now: shown, full size, on an enabled canvas.
void Press(const engine::Ref<engine::Object>& object) {
  engine::Object* target = object.Get();
  if (target == nullptr || !target->ActiveInHierarchy()) return;
  engine::Button* button = target->GetComponent<engine::Button>();
  const engine::Canvas* canvas = engine::OwningCanvas(*target);
  if (button == nullptr || !button->interactable || canvas == nullptr || !canvas->IsActiveAndEnabled()) return;
  if (engine::CanvasRect(*target, glm::vec2(1920.0f, 1080.0f)).size.x <= 0.0f) return;
  button->Click();
}

}  // namespace

void HudShortcuts::Start() {
  engine::InputSystem& input = engine::InputSystem::Of(GetWorld());
  // "Pause" (Escape, P, Start) and "Horn" (H, Y) are the input system's own.
  for (const char* control : {"Key:C", "Pad:RightStick"}) input.BindOnce("ChangeView", control);
  for (const char* control : {"Key:E", "Pad:RightShoulder"}) input.BindOnce("Engine", control);
  for (const char* control : {"Key:Return", "Key:Q", "Pad:A"}) input.BindOnce("Call", control);
  for (const char* control : {"Key:K", "Pad:LeftShoulder"}) input.BindOnce("ChangeSteering", control);
}

void HudShortcuts::Update() {
  const engine::InputSystem& input = engine::InputSystem::Of(GetWorld());
  if (input.Pressed("Pause")) Press(pauseButton);
  if (input.Pressed("Horn")) Press(hornButton);
  if (input.Pressed("ChangeView")) Press(viewButton);
  if (input.Pressed("Engine")) Press(engineButton);
  if (input.Pressed("Call")) Press(callButton);
  if (input.Pressed("ChangeSteering")) Press(steeringButton);
}

void HudShortcuts::OnCloned(const engine::CloneMap& map) {
  for (engine::Ref<engine::Object>* ref :
       {&pauseButton, &hornButton, &viewButton, &engineButton, &callButton, &steeringButton}) {
    map.Remap(*ref);
  }
}
