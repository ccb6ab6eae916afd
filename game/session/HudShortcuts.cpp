#include "game/session/HudShortcuts.h"

#include <string>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Widgets.h"

namespace {

// Clicks the button when a tap on its middle would reach it now: shown, full size, on an
// enabled canvas, and not covered by a page, a dialog or an ad. True when it clicked.
bool Press(engine::World& world, const engine::Ref<engine::Object>& object) {
  engine::Object* target = object.Get();
  if (target == nullptr) return false;
  engine::Button* button = target->GetComponent<engine::Button>();
  if (button == nullptr || !engine::InputSystem::Of(world).Ui().TapReaches(*target)) return false;
  button->Click();
  return true;
}

}  // namespace

void HudShortcuts::Update() {
  engine::InputSystem& input = engine::InputSystem::Of(GetWorld());
  const std::pair<const char*, engine::Ref<engine::Object>*> shortcuts[] = {
      {"Pause", &pauseButton},   {"Horn", &hornButton}, {"ChangeView", &viewButton},
      {"Engine", &engineButton}, {"Call", &callButton}, {"ChangeSteering", &steeringButton}};
  for (const auto& [name, button] : shortcuts) {
    // A press that acted ends there: the screen it opens does not see it too.
    if (input.Pressed(name) && Press(GetWorld(), *button)) input.Consume(name);
  }
}

void HudShortcuts::OnCloned(const engine::CloneMap& map) {
  for (engine::Ref<engine::Object>* ref :
       {&pauseButton, &hornButton, &viewButton, &engineButton, &callButton, &steeringButton}) {
    map.Remap(*ref);
  }
}
