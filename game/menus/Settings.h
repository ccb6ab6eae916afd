#pragma once
// The settings page of the "Menu" scene: the sound and music switches as pairs of on/off
// buttons, the dropdown of the game's languages, each listed under its own name, the graphics
// preset's dropdown, and the way to the controls page. While the page is shown the cash display and the rectangle
// banner are up.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"

class Settings : public engine::Component {
 public:
  Settings() = default;
  Settings(const Settings&) = default;

  engine::Ref<engine::Object> Bg;
  engine::Ref<engine::Object> backbtn;
  engine::Ref<engine::Object> controlsBtn;
  // The controls page its button opens.
  engine::Ref<engine::Object> controlsPage;
  engine::Ref<engine::Object> musicOn;
  engine::Ref<engine::Object> musicOff;
  engine::Ref<engine::Object> soundOn;
  engine::Ref<engine::Object> soundOff;
  engine::Ref<engine::Dropdown> languageDropdown;
  // Low, medium, high and auto, in the order of game::GraphicsPreset.
  engine::Ref<engine::Dropdown> graphicsDropdown;
  // The main menu page the back button returns to.
  engine::Ref<engine::Object> menuPage;
  // The global cash counter, popped in with the page.
  engine::Ref<engine::Object> cashCounter;

  // Entry i names the language of dropdown entry i.
  std::vector<std::string> LanguageData;

  void ToggleSoundStatus();
  void ToggleMusicStatus();
  void DropDownIndexChange(int index);
  void GraphicsIndexChange(int index);
  void OnClickBack();
  void OnClickControls();
  void OnSoundStatusChangedEvent(bool isSound);
  void OnMusicStatusChangedEvent(bool isMusic);
  void PrepareSoundMusic();
  void PrepareLanguageSelectionScreen();
  void PrepareGraphics();
  void ScallingButtons();

 protected:
  void Awake() override;
  void Start() override { ScallingButtons(); }
  void OnEnable() override;
  void OnDisable() override;
  void OnCloned(const engine::CloneMap& map) override;
};
