/*
 * Runs the rate-us panel from opening to closing. Enabling it schedules the close button, and the
 * rate and close buttons both pass the input gate and end in Close. The rated flag goes into the
 * world's store, where the level complete page reads it before offering the panel again.
 */
#include "game/overlays/Rateus.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Widgets.h"
#include "game/core/Constants.h"
#include "game/core/InputManager.h"
#include "game/overlays/GlobalUIController.h"
#include "game/overlays/StoreLinks.h"

namespace Velmora {

const engine::MethodTable& Rateus::Methods() const {
  // The string must match the name given to Invoke and CancelInvoke.
  static const engine::MethodTable table = engine::MethodTable::Of<Rateus>({{"EnableClose", &Rateus::EnableClose}});
  return table;
}

void Rateus::OnEnable() { Invoke("EnableClose", 1.0f); }

void Rateus::OnDisable() {
  // A close still pending from this opening must not show the button early next time.
  CancelInvoke("EnableClose");
  engine::SetShown(closeBtn, false);
}

void Rateus::EnableClose() { engine::SetShown(closeBtn, true); }

void Rateus::AnimStars(int startNum) {
  GetWorld().Store().SetInt(Constants::RATED, 1);
  for (std::size_t i = 0; i < stars.size(); ++i) {
    engine::Object* star = stars[i].Get();
    if (star == nullptr) continue;
    if (engine::Image* image = star->GetComponent<engine::Image>()) {
      // The index is 0-based and startNum 1-based: 3 fills indices 0 to 2 and empties the rest, so
      // a later, lower choice shrinks the row.
      image->sprite = static_cast<int>(i) < startNum ? fullStar : emptyStar;
    }
  }
}

void Rateus::OnClickRate() {
  if (!InputManager::Instance()->canInput(0.25f, true)) return;
  StoreLinks::OpenGamePage();
  GetWorld().Store().SetInt(Constants::RATED, 1);
  Close();
}

void Rateus::OnClickRateClose() {
  if (!InputManager::Instance()->canInput(0.25f, true)) return;
  Close();
}

void Rateus::Close() {
  // Subscribers hear of the closing before this object is deactivated.
  GlobalUIController::Instance()->ToggleRatePanelStatus(false);
  GetObject().SetActive(false);
}

void Rateus::OnCloned(const engine::CloneMap& map) {
  for (auto& star : stars) map.Remap(star);
  map.Remap(closeBtn);
}

}  // namespace Velmora
