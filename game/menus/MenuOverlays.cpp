#include "game/menus/MenuOverlays.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/overlays/GlobalUIController.h"

using Velmora::GlobalUIController;

namespace {

// The run's global overlays, found without making any.
GlobalUIController* Global() {
  engine::World* world = engine::World::CurrentOrNull();
  return world != nullptr ? world->FindObjectOfType<GlobalUIController>(true) : nullptr;
}

// The overlay: the global one when the run has them, else the stand-in.
engine::Object* Overlay(engine::Ref<engine::Object> GlobalUIController::*global, engine::Ref<engine::Object> MenuOverlays::*local) {
  if (GlobalUIController* ui = Global()) return (ui->*global).Get();
  MenuOverlays* overlays = MenuOverlays::instance.Get();
  return overlays != nullptr ? (overlays->*local).Get() : nullptr;
}

void Set(engine::Object* overlay, bool shown) {
  if (overlay != nullptr) overlay->SetActive(shown);
}

bool Shown(const engine::Object* overlay) { return overlay != nullptr && overlay->ActiveSelf(); }

engine::Object* Loading() { return Overlay(&GlobalUIController::loadingScreen, &MenuOverlays::loadingScreen); }
engine::Object* Cash() { return Overlay(&GlobalUIController::totalCash, &MenuOverlays::totalCash); }
engine::Object* Exit() { return Overlay(&GlobalUIController::exitScreen, &MenuOverlays::exitScreen); }

}  // namespace

bool MenuOverlays::GlobalOverlaysLive() { return Global() != nullptr; }
void MenuOverlays::ShowLoading(bool shown) { Set(Loading(), shown); }
bool MenuOverlays::LoadingShown() { return Shown(Loading()); }
void MenuOverlays::ShowCash(bool shown) { Set(Cash(), shown); }
bool MenuOverlays::CashShown() { return Shown(Cash()); }
engine::Object* MenuOverlays::CashDisplay() { return Cash(); }
void MenuOverlays::OpenExitDialog() { Set(Exit(), true); }
bool MenuOverlays::ExitDialogShown() { return Shown(Exit()); }
engine::Object* MenuOverlays::ExitDialog() { return Exit(); }

void MenuOverlays::CloseExitDialog() {
  if (GlobalUIController* ui = Global()) {
    ui->OnExitNo();
  } else {
    Set(Exit(), false);
  }
}

void MenuOverlays::ShowRate(bool isMenu) {
  if (GlobalUIController* ui = Global()) {
    ui->ShowRate(isMenu);
  } else {
    Set(Overlay(&GlobalUIController::rateusScreen, &MenuOverlays::rateusScreen), true);
  }
}

void MenuOverlays::OnCloned(const engine::CloneMap& map) {
  map.Remap(loadingScreen);
  map.Remap(totalCash);
  map.Remap(exitScreen);
  map.Remap(rateusScreen);
}
