#pragma once
// Steps the level's pages share: the input gate, the global loading screen, leaving the scene
// and the buttons that become usable a second after a page opens.
#include <initializer_list>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace pages {

// The input gate every button handler passes first.
bool Gate();
void ShowLoadingScreen();
void ShowAdLoadingScreen(bool shown);
// Starts the scene-loading sequence on the page's own component.
void LoadScene(engine::Component& page, const std::string& sceneName);
std::string ActiveScene();
// The buttons on these objects take taps (or not).
void SetInteractable(std::initializer_list<const engine::Ref<engine::Object>*> objects, bool interactable);

}  // namespace pages
