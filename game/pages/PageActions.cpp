/*
 * Wraps the game's global singletons in small steps, so that page code need not reach for the
 * input manager, the loading overlays or the scene loader itself.
 */
#include "game/pages/PageActions.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Widgets.h"
#include "game/core/InputManager.h"
#include "game/core/StaticDataHandler.h"
#include "game/overlays/GlobalUIController.h"

namespace pages {

using Velmora::GlobalUIController;

bool Gate() { return Velmora::InputManager::Instance()->canInput(0.25f, true); }

void ShowLoadingScreen() { engine::SetShown(GlobalUIController::Instance()->loadingScreen, true); }

void ShowAdLoadingScreen(bool shown) { engine::SetShown(GlobalUIController::Instance()->AdLoadingScreen, shown); }

// The sequence is started on the page passed in, not on the data handler that builds it.
void LoadScene(engine::Component& page, const std::string& sceneName) {
  page.StartSequence(Velmora::StaticDataHandler::Instance()->LoadYourAsyncScene(sceneName));
}

std::string ActiveScene() { return engine::World::Current().ActiveSceneName(); }

// References are resolved at the time of the call; an empty one, or an object without a Button, is
// skipped.
void SetInteractable(std::initializer_list<const engine::Ref<engine::Object>*> objects, bool interactable) {
  for (const engine::Ref<engine::Object>* object : objects) {
    if (engine::Object* target = object->Get()) {
      if (engine::Button* button = target->GetComponent<engine::Button>()) button->interactable = interactable;
    }
  }
}

}  // namespace pages
