#pragma once
// Keyboard and gamepad shortcuts for the HUD's buttons in a window: each named input acts
// exactly like a tap on its button ("Pause", "Horn", "ChangeView", "Engine", "Call",
// "ChangeSteering"), and only while a tap could reach that button: not while a page, a dialog
// or an ad covers it. The game's controls table (GameControls.h) binds the inputs.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class HudShortcuts : public engine::Component {
 public:
  HudShortcuts() = default;
  HudShortcuts(const HudShortcuts&) = default;

  // The buttons the inputs stand for.
  engine::Ref<engine::Object> pauseButton;
  engine::Ref<engine::Object> hornButton;
  engine::Ref<engine::Object> viewButton;
  engine::Ref<engine::Object> engineButton;
  engine::Ref<engine::Object> callButton;
  engine::Ref<engine::Object> steeringButton;

 protected:
  void Update() override;
  void OnCloned(const engine::CloneMap& map) override;
};
