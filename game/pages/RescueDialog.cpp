/*
 * Holds the give-up step and the remapping of cloned references that both rescue dialogs inherit.
 */
#include "game/pages/RescueDialog.h"

#include "engine/core/Object.h"
#include "game/pages/PageActions.h"

void RescueDialog::ShowFailedPage() {
  engine::SetShown(failedPage, true);
  GetObject().SetActive(false);
}

void RescueDialog::OnCloned(const engine::CloneMap& map) {
  map.Remap(BG);
  map.Remap(watchvideo);
  map.Remap(failedPage);
}
