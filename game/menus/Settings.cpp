/*
 * Fills the settings page from the current state whenever it is enabled, and passes the player's
 * choices on to audio, localization and graphics. Awake hooks the two dropdowns; OnEnable then
 * subscribes to the audio events and sets the switches, the language list and the preset. The two
 * audio handlers only paint a given state, so the events, the first fill and the toggles share
 * them. LanguageData links a dropdown index to its language. OnDisable takes back the
 * subscriptions, the cash display and the banner.
 */
#include "game/menus/Settings.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/services/localization/Localization.h"
#include "game/ads/AdManager.h"
#include "game/core/AudioManager.h"
#include "game/core/InputManager.h"
#include "game/graphics/GraphicsPresets.h"
#include "game/menus/MenuOverlays.h"
#include "game/pages/PopIn.h"

using Velmora::AudioManager;
using Velmora::Ads::AdManager;
using Velmora::Ads::BannerPlacement;

// Hooked here and not in OnEnable, so showing the page again does not add the callbacks a second
// time. Either reference may be empty; that dropdown is then left out.
void Settings::Awake() {
  if (engine::Dropdown* dropdown = languageDropdown.Get()) {
    dropdown->onValueChanged.Add(this, [this](int index) { DropDownIndexChange(index); });
  }
  if (engine::Dropdown* dropdown = graphicsDropdown.Get()) {
    dropdown->onValueChanged.Add(this, [this](int index) { GraphicsIndexChange(index); });
  }
}

void Settings::ScallingButtons() {
  PopIn({{Bg.Get(), kPanelFrom, 0.0f},
         {backbtn.Get(), kButtonFrom, 0.5f},
         {controlsBtn.Get(), kButtonFrom, 0.5f},
         {cashCounter.Get(), kButtonFrom, 0.75f}});
}

void Settings::OnEnable() {
  // Both subscriptions are keyed by this, which is what OnDisable removes them by. The lambdas
  // hold a bare this, so they must not stay subscribed longer than the page lives.
  AudioManager::OnMusicStatusChangedEvent.Add(this, [this](bool on) { OnMusicStatusChangedEvent(on); });
  AudioManager::OnSoundStatusChangedEvent.Add(this, [this](bool on) { OnSoundStatusChangedEvent(on); });
  MenuOverlays::ShowCash(true);
  PrepareSoundMusic();
  PrepareLanguageSelectionScreen();
  PrepareGraphics();
  AdManager::Instance()->ShowBanner(BannerPlacement::RECTANGLE);
}

void Settings::OnDisable() {
  AudioManager::OnMusicStatusChangedEvent.Remove(this);
  AudioManager::OnSoundStatusChangedEvent.Remove(this);
  MenuOverlays::ShowCash(false);
  AdManager::Instance()->HideBanner(BannerPlacement::RECTANGLE);
}

void Settings::PrepareSoundMusic() {
  const AudioManager& audio = *AudioManager::Instance();
  OnMusicStatusChangedEvent(audio.IsMusicEnabled());
  OnSoundStatusChangedEvent(audio.IsSoundEnabled());
}

void Settings::PrepareLanguageSelectionScreen() {
  engine::Localization& localization = engine::Localization::Main();
  const std::string current = localization.CurrentLanguage();
  engine::log::Info("currentLanguage =", current);
  LanguageData = localization.Languages();
  std::vector<std::string> entries;
  int selected = 0;
  // Without a current language the dropdown gets no entries, though LanguageData is still filled.
  // A current language that is not in the list leaves entry 0 selected.
  if (!current.empty()) {
    for (std::size_t i = 0; i < LanguageData.size(); ++i) {
      // Each language under its own name: the term named like it, in its own column.
      entries.push_back(localization.GetTranslationIn(LanguageData[i], LanguageData[i]));
      if (LanguageData[i] == current) selected = static_cast<int>(i);
    }
  }
  std::string listed;
  for (const std::string& entry : entries) listed += (listed.empty() ? "" : ", ") + entry;
  engine::log::Info("LanguageTermData - ", listed);
  if (engine::Dropdown* dropdown = languageDropdown.Get()) {
    // The options go in before the value, since the index refers to the new list. LanguageData is
    // already up to date here, so DropDownIndexChange would find the right language for it.
    dropdown->options = std::move(entries);
    dropdown->SetValue(selected);
  }
}

void Settings::PrepareGraphics() {
  engine::Dropdown* dropdown = graphicsDropdown.Get();
  if (!dropdown) return;
  const engine::Localization& localization = engine::Localization::Main();
  // The order must follow game::GraphicsPreset, because the index is cast to the preset and back
  // without a table.
  dropdown->options = {localization.GetTranslation("Graphics_low"), localization.GetTranslation("Graphics_medium"),
                       localization.GetTranslation("Graphics_high"), localization.GetTranslation("Graphics_auto")};
  // Set without notifying: this shows the stored preset and is not a choice by the player.
  dropdown->SetValueWithoutNotify(static_cast<int>(game::StoredPreset(GetWorld())));
}

void Settings::GraphicsIndexChange(int index) {
  if (index < 0 || index > static_cast<int>(game::GraphicsPreset::Auto)) return;
  const auto preset = static_cast<game::GraphicsPreset>(index);
  // Picking the preset that is already stored does nothing, so it is not applied again.
  if (preset != game::StoredPreset(GetWorld())) game::UsePreset(GetWorld(), preset);
}

void Settings::ToggleSoundStatus() {
  if (!Velmora::InputManager::Instance()->canInput(0.25f, true)) return;
  AudioManager& audio = *AudioManager::Instance();
  audio.ToggleSoundStatus();
  // Paints the state read back after the toggle. If the event has painted it already, doing so
  // again changes nothing.
  OnSoundStatusChangedEvent(audio.IsSoundEnabled());
}

void Settings::ToggleMusicStatus() {
  if (!Velmora::InputManager::Instance()->canInput(0.25f, true)) return;
  AudioManager& audio = *AudioManager::Instance();
  audio.ToggleMusicStatus();
  OnMusicStatusChangedEvent(audio.IsMusicEnabled());
}

void Settings::OnSoundStatusChangedEvent(bool isSound) {
  engine::SetShown(soundOff, !isSound);
  engine::SetShown(soundOn, isSound);
}

void Settings::OnMusicStatusChangedEvent(bool isMusic) {
  engine::SetShown(musicOff, !isMusic);
  engine::SetShown(musicOn, isMusic);
}

// Uses the language's own key from LanguageData, not the translated text in the list. With three
// languages, 0 to 2 are accepted; -1 and 3 are ignored.
void Settings::DropDownIndexChange(int index) {
  if (index < 0 || index >= static_cast<int>(LanguageData.size())) return;
  engine::Localization::Main().SetCurrentLanguage(LanguageData[static_cast<std::size_t>(index)]);
}

void Settings::OnClickBack() {
  if (!Velmora::InputManager::Instance()->canInput(0.25f, true)) return;
  AdManager::Instance()->HideBanner(BannerPlacement::RECTANGLE);
  // The menu is shown before this page goes, so there is no moment without a page.
  engine::SetShown(menuPage, true);
  GetObject().SetActive(false);
}

void Settings::OnClickControls() {
  if (!Velmora::InputManager::Instance()->canInput(0.25f, true)) return;
  engine::SetShown(controlsPage, true);
  GetObject().SetActive(false);
}

// A copied page still refers to the source's objects until its references are remapped.
// LanguageData needs no remapping: it holds plain strings and is refilled on enabling.
void Settings::OnCloned(const engine::CloneMap& map) {
  map.Remap(Bg);
  map.Remap(backbtn);
  map.Remap(controlsBtn);
  map.Remap(controlsPage);
  map.Remap(musicOn);
  map.Remap(musicOff);
  map.Remap(soundOn);
  map.Remap(soundOff);
  map.Remap(languageDropdown);
  map.Remap(graphicsDropdown);
  map.Remap(menuPage);
  map.Remap(cashCounter);
}
