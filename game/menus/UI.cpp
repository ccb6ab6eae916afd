#include "game/menus/UI.h"

#include "engine/core/Object.h"
#include "game/ads/AdManager.h"
#include "game/core/StaticDataHandler.h"
#include "game/menus/MenuOverlays.h"

void UI::OnEnable() {
  Velmora::Ads::AdManager::Instance()->ShowBanner(Velmora::Ads::BannerPlacement::TOP);
  MenuOverlays::ShowLoading(false);
  if (Velmora::StaticDataHandler::Instance()->isLevelSelection) {
    if (engine::Object* menu = Menu.Get()) menu->SetActive(false);
    if (engine::Object* levels = LevelSelection.Get()) levels->SetActive(true);
  }
}

void UI::OnCloned(const engine::CloneMap& map) {
  map.Remap(Menu);
  map.Remap(Settings);
  map.Remap(LevelSelection);
}
