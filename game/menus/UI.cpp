/*
 * Sets up the menu scene when it is enabled: top banner on, loading overlay off, then the choice
 * of the opening page.
 */
#include "game/menus/UI.h"

#include "engine/core/Object.h"
#include "game/ads/AdManager.h"
#include "game/core/StaticDataHandler.h"
#include "game/menus/MenuOverlays.h"

void UI::OnEnable() {
  Velmora::Ads::AdManager::Instance()->ShowBanner(Velmora::Ads::BannerPlacement::TOP);
  MenuOverlays::ShowLoading(false);
  // The flag is read but not cleared here. When it is unset, both pages keep the visibility they
  // have.
  if (Velmora::StaticDataHandler::Instance()->isLevelSelection) {
    engine::SetShown(Menu, false);
    engine::SetShown(LevelSelection, true);
  }
}

void UI::OnCloned(const engine::CloneMap& map) {
  map.Remap(Menu);
  map.Remap(Settings);
  map.Remap(Controls);
  map.Remap(LevelSelection);
}
