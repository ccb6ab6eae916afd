#pragma once
// The "Menu" scene's page controller: holds the main menu, settings (and its controls page) and
// level selection pages and decides what the scene opens on (level selection once the run has
// asked for it).
#include "engine/core/Ref.h"
#include "game/core/Singleton.h"

class UI : public Velmora::Singleton<UI> {
 public:
  UI() = default;
  UI(const UI&) = default;

  engine::Ref<engine::Object> Menu;
  engine::Ref<engine::Object> Settings;
  engine::Ref<engine::Object> Controls;
  engine::Ref<engine::Object> LevelSelection;

 protected:
  void OnEnable() override;
  void OnCloned(const engine::CloneMap& map) override;
};
