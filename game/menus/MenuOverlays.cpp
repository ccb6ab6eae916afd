/*
 * Forwards each call to an overlay object held by the current world's GlobalUIController. Nothing
 * is cached: the controller is looked up again on every call, so a change of world needs no reset
 * here. Without a world, a controller or the overlay itself, setters do nothing and queries give
 * false or nullptr.
 */
#include "game/menus/MenuOverlays.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/overlays/GlobalUIController.h"

using Velmora::GlobalUIController;

namespace MenuOverlays {
namespace {

// The run's global overlays, found without making any.
GlobalUIController* Global() {
  engine::World* world = engine::World::CurrentOrNull();
  return world != nullptr ? world->FindObjectOfType<GlobalUIController>(true) : nullptr;
}

// The member pointer names the Ref field to read, so one null-checked path serves the loading,
// cash and exit overlays.
engine::Object* Overlay(engine::Ref<engine::Object> GlobalUIController::*field) {
  GlobalUIController* ui = Global();
  return ui != nullptr ? (ui->*field).Get() : nullptr;
}

void Set(engine::Object* overlay, bool shown) {
  if (overlay != nullptr) overlay->SetActive(shown);
}

bool Shown(const engine::Object* overlay) { return overlay != nullptr && overlay->ActiveSelf(); }

}  // namespace

void ShowLoading(bool shown) { Set(Overlay(&GlobalUIController::loadingScreen), shown); }
bool LoadingShown() { return Shown(Overlay(&GlobalUIController::loadingScreen)); }
void ShowCash(bool shown) { Set(Overlay(&GlobalUIController::totalCash), shown); }
bool CashShown() { return Shown(Overlay(&GlobalUIController::totalCash)); }
engine::Object* CashDisplay() { return Overlay(&GlobalUIController::totalCash); }
void OpenExitDialog() { Set(Overlay(&GlobalUIController::exitScreen), true); }
bool ExitDialogShown() { return Shown(Overlay(&GlobalUIController::exitScreen)); }
engine::Object* ExitDialog() { return Overlay(&GlobalUIController::exitScreen); }

void ShowRate(bool isMenu) {
  // Goes through the controller's own method instead of Set, so the controller decides whether the
  // panel opens.
  if (GlobalUIController* ui = Global()) ui->ShowRate(isMenu);
}

}  // namespace MenuOverlays
