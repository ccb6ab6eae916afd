#pragma once
// The simple settings page of the menu scene: its music and sound buttons only swap which of
// a pair is visible (they store nothing); back returns to the main menu.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class settingsScript : public engine::Component {
 public:
  settingsScript() = default;
  settingsScript(const settingsScript&) = default;

  engine::Ref<engine::Object> Bg;
  engine::Ref<engine::Object> backbtn;
  engine::Ref<engine::Object> cash;
  engine::Ref<engine::Object> MusicOnBtn;
  engine::Ref<engine::Object> MusicOffBtn;
  engine::Ref<engine::Object> SoundOnBtn;
  engine::Ref<engine::Object> SoundOffBtn;

  void back();
  void MusicOn();
  void MusicOff();
  void SoundOn();
  void SoundOff();
  void ScallingButtons();

 protected:
  void Start() override { ScallingButtons(); }
  void OnCloned(const engine::CloneMap& map) override;
};

// The mode-selection page: its three modes only log; back returns to the main menu without the
// input gate. Nothing opens it.
class themeSelection : public engine::Component {
 public:
  themeSelection() = default;
  themeSelection(const themeSelection&) = default;

  void Freemode();
  void Garage();
  void Careermode();
  void Back();
};
