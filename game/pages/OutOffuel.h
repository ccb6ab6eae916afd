#pragma once
// The dialog shown when the taxi's tank is empty: a rewarded video refills it and the ride
// goes on; giving up fails the level.
#include "game/pages/RescueDialog.h"

class OutOffuel : public RescueDialog {
 public:
  static constexpr const char* kTag = "out-of-fuel";
  // While the dialog is up the tank holds this much, which ends the session's empty-tank checks.
  static constexpr int kHoldFuel = 10;
  // Added to the tank on giving up.
  static constexpr int kGiveUpFuel = 50;

  OutOffuel() : RescueDialog(kTag) {}
  OutOffuel(const OutOffuel&) = default;

  engine::Ref<engine::Object> Back;

  void OnClickFillFuel();
  void FillFuel();
  // Give up; not gated by the input gate.
  void back();
  void ScallingButtons();

 protected:
  void OnEnable() override;
  void Start() override { ScallingButtons(); }
  void OnCloned(const engine::CloneMap& map) override;
  void GrantReward() override { FillFuel(); }
};
