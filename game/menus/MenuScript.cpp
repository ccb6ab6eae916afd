/*
 * Handles the main menu's buttons. Every handler but Dailyreward first asks the shared
 * InputManager and drops the tap when refused. Play, settings and replays then show their page and
 * hide this one, while exit and rate open an overlay and leave the menu up. Target pages come from
 * UI::Instance() or, for replays, from replaysPage.
 */
#include "game/menus/MenuScript.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/core/InputManager.h"
#include "game/menus/MenuOverlays.h"
#include "game/overlays/StoreLinks.h"
#include "game/menus/UI.h"
#include "game/pages/PopIn.h"

void MenuScript::ScallingButtons() {
  PopIn({{Title.Get(), kPanelFrom, 0.0f, kPopSpeed, engine::Ease::InOutBounce},
         {ExitBtn.Get(), kButtonFrom, 0.5f},
         {SettingsBtn.Get(), kButtonFrom, 0.75f},
         {rateus.Get(), kButtonFrom, 1.0f},
         {MoreGames.Get(), kButtonFrom, 1.15f},
         {Play.Get(), kButtonFrom, 1.25f},
         {DailyrewardBtn.Get(), kButtonFrom, 1.35f}});
}

// Clears the loading overlay whenever the menu comes back on view, including one PlayBtn put up.
void MenuScript::OnEnable() { MenuOverlays::ShowLoading(false); }

void MenuScript::PlayBtn() {
  if (!Velmora::InputManager::Instance()->canInput(0.25f, true)) return;
  // Not taken down again in this handler.
  MenuOverlays::ShowLoading(true);
  engine::SetShown(UI::Instance()->LevelSelection, true);
  GetObject().SetActive(false);
}

void MenuScript::Exit() {
  if (!Velmora::InputManager::Instance()->canInput(0.25f, true)) return;
  MenuOverlays::OpenExitDialog();
}

void MenuScript::Settings() {
  if (!Velmora::InputManager::Instance()->canInput(0.25f, true)) return;
  engine::SetShown(UI::Instance()->Settings, true);
  GetObject().SetActive(false);
}

void MenuScript::OpenReplays() {
  if (!Velmora::InputManager::Instance()->canInput(0.25f, true)) return;
  engine::SetShown(replaysPage, true);
  GetObject().SetActive(false);
}

void MenuScript::RateusBtn() {
  if (!Velmora::InputManager::Instance()->canInput(0.25f, true)) return;
  MenuOverlays::ShowRate(true);
}

void MenuScript::More() {
  if (!Velmora::InputManager::Instance()->canInput(0.25f, true)) return;
  Velmora::StoreLinks::OpenDeveloperPage();  // the maker's page in the store application
}

void MenuScript::Dailyreward() { engine::log::Info("Daily reward"); }

// A clone's references still point at the original's objects until they are remapped. A new
// reference field needs a line here too, or the clone would act on the original's page.
void MenuScript::OnCloned(const engine::CloneMap& map) {
  map.Remap(Title);
  map.Remap(ExitBtn);
  map.Remap(SettingsBtn);
  map.Remap(MoreGames);
  map.Remap(rateus);
  map.Remap(Play);
  map.Remap(DailyrewardBtn);
  map.Remap(ReplaysBtn);
  map.Remap(replaysPage);
}
