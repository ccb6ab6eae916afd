/*
 * Meant to be polled: a call either carries on the wait for one remembered button or sends one tap
 * and forgets it. A different button restarts the wait, so calls that alternate between two
 * buttons tap neither.
 */
#include "engine/input/ScreenTapper.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/DeferredInput.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/Widgets.h"

namespace engine {

bool ScreenTapper::TapWhenReady(World& world, Object* object) {
  if (object == nullptr || !object->ActiveInHierarchy()) return false;
  Button* button = object->GetComponentInChildren<Button>();
  if (button == nullptr) return false;
  Object& target = button->GetObject();
  const double now = world.Time();
  if (seen_.Get() != &target) {
    seen_ = &target;
    seenSince_ = now;
    reaction_ = reactionTime ? reactionTime() : kReaction;
    return false;
  }
  if (now - seenSince_ < reaction_) return false;
  UiInput& ui = InputSystem::Of(world).Ui();
  const glm::vec2 screen = ui.ScreenSize();
  const Rect rect = ScreenRect(target, screen);
  // Failing here or below keeps the remembered button, so the next call tries again without a new
  // wait.
  if (rect.size.x <= 0.0f || rect.size.y <= 0.0f) return false;
  const glm::vec2 centre = rect.Center();
  const glm::vec2 point(centre.x, screen.y - centre.y);  // taps come with y down, as windows give them
  if (ui.ButtonAt(point) != button) return false;        // covered, shrunk, unusable or the gate is shut: later
  DeferredInput::Of(world).Tap(point);
  ++taps_;
  // Forgetting the target makes a second tap on the same button wait a full reaction time again.
  seen_ = nullptr;
  return true;
}

}  // namespace engine
