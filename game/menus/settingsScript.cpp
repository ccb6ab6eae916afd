/*
 * Swaps the visible button of each pair on the simple settings page and leads back from it and
 * from the mode selection to the main menu. Both ways back go through BackToMenu; the settings
 * page puts the input gate in front of it.
 */
#include "game/menus/settingsScript.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/core/InputManager.h"
#include "game/menus/UI.h"
#include "game/pages/PopIn.h"

namespace {

// Needs a live UI instance, since the menu page is reached through it. The menu is shown first,
// then the given page hides itself.
void BackToMenu(engine::Object& page) {
  engine::SetShown(UI::Instance()->Menu, true);
  page.SetActive(false);
}

}  // namespace

void settingsScript::ScallingButtons() {
  PopIn({{Bg.Get(), kPanelFrom, 0.0f}, {backbtn.Get(), kButtonFrom, 0.5f}, {cash.Get(), kButtonFrom, 0.75f}});
}

void settingsScript::back() {
  if (!Velmora::InputManager::Instance()->canInput(0.25f, true)) return;
  BackToMenu(GetObject());
}

// After this the Off button is the visible one, and MusicOff swaps the pair back. Both are set
// outright and not flipped, so a repeated call changes nothing. The sound pair works alike.
void settingsScript::MusicOn() {
  engine::SetShown(MusicOnBtn, false);
  engine::SetShown(MusicOffBtn, true);
}

void settingsScript::MusicOff() {
  engine::SetShown(MusicOnBtn, true);
  engine::SetShown(MusicOffBtn, false);
}

void settingsScript::SoundOn() {
  engine::SetShown(SoundOnBtn, false);
  engine::SetShown(SoundOffBtn, true);
}

void settingsScript::SoundOff() {
  engine::SetShown(SoundOnBtn, true);
  engine::SetShown(SoundOffBtn, false);
}

void settingsScript::OnCloned(const engine::CloneMap& map) {
  map.Remap(Bg);
  map.Remap(backbtn);
  map.Remap(cash);
  map.Remap(MusicOnBtn);
  map.Remap(MusicOffBtn);
  map.Remap(SoundOnBtn);
  map.Remap(SoundOffBtn);
}

void themeSelection::Freemode() { engine::log::Info("freemode"); }
void themeSelection::Garage() { engine::log::Info("garage"); }
void themeSelection::Careermode() { engine::log::Info("Careermode"); }
void themeSelection::Back() { BackToMenu(GetObject()); }
