/*
 * Ends the phone call by name after the ring time, then brings the driving HUD back and hides the
 * panel.
 */
#include "game/session/DailerPanel.h"

#include "engine/core/Object.h"
#include "game/core/StaticDataHandler.h"
#include "game/session/GameManager.h"
#include "game/session/GameUI.h"

const engine::MethodTable& DailerPanel::Methods() const {
  static const engine::MethodTable table =
      engine::MethodTable::Of<DailerPanel>({{"Dailercontro", &DailerPanel::Dailercontro}});
  return table;
}

void DailerPanel::Dailercontro() {
  GameManager* game = GameManager::_instance.Get();
  // Level 0 leaves the engine off and points at the start button, so the player starts it.
  if (Velmora::StaticDataHandler::Instance()->SelectedLevel != 0) {
    if (game != nullptr) game->StartingCar();
  } else if (GameUI* ui = GameUI::instance.Get()) {
    engine::SetShown(ui->PointingHand, true);
  }
  if (game != nullptr) game->ShowDrivingHud();
  // Hiding the panel lets the next showing run OnEnable and time a new call.
  GetObject().SetActive(false);
}
