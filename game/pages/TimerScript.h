#pragma once
// The dialog shown when the level's time runs out the first time: a rewarded video adds time
// and the ride goes on; giving up shows the level failed page (the status stays time-up).
#include "game/pages/RescueDialog.h"

class TimerScript : public RescueDialog {
 public:
  static constexpr const char* kTag = "out-of-time";

  TimerScript() : RescueDialog(kTag) {}
  TimerScript(const TimerScript&) = default;

  void OnClickAdTime();
  void Continue();
  void Close();
  void ScallingButtons();

 protected:
  void OnEnable() override;
  void GrantReward() override { Continue(); }
};
