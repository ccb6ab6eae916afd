#include "game/menus/MenuOverlays.h"

#include "engine/core/Object.h"

namespace {

void Set(engine::Ref<engine::Object> MenuOverlays::*field, bool shown) {
  MenuOverlays* overlays = MenuOverlays::instance.Get();
  if (engine::Object* object = overlays != nullptr ? (overlays->*field).Get() : nullptr) object->SetActive(shown);
}

bool Shown(engine::Ref<engine::Object> MenuOverlays::*field) {
  MenuOverlays* overlays = MenuOverlays::instance.Get();
  engine::Object* object = overlays != nullptr ? (overlays->*field).Get() : nullptr;
  return object != nullptr && object->ActiveSelf();
}

}  // namespace

void MenuOverlays::ShowLoading(bool shown) { Set(&MenuOverlays::loadingScreen, shown); }
bool MenuOverlays::LoadingShown() { return Shown(&MenuOverlays::loadingScreen); }
void MenuOverlays::ShowCash(bool shown) { Set(&MenuOverlays::totalCash, shown); }
bool MenuOverlays::CashShown() { return Shown(&MenuOverlays::totalCash); }
void MenuOverlays::OpenExitDialog() { Set(&MenuOverlays::exitScreen, true); }
void MenuOverlays::CloseExitDialog() { Set(&MenuOverlays::exitScreen, false); }
bool MenuOverlays::ExitDialogShown() { return Shown(&MenuOverlays::exitScreen); }
void MenuOverlays::ShowRate(bool /*isMenu*/) { Set(&MenuOverlays::rateusScreen, true); }

void MenuOverlays::OnCloned(const engine::CloneMap& map) {
  map.Remap(loadingScreen);
  map.Remap(totalCash);
  map.Remap(exitScreen);
  map.Remap(rateusScreen);
}
