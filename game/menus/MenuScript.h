#pragma once
// The main menu page: play (to level selection), settings, rate us, more games, exit (the exit
// dialog over the menu) and the daily-reward button, which only logs.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class MenuScript : public engine::Component {
 public:
  MenuScript() = default;
  MenuScript(const MenuScript&) = default;

  engine::Ref<engine::Object> Title;
  engine::Ref<engine::Object> ExitBtn;
  engine::Ref<engine::Object> SettingsBtn;
  engine::Ref<engine::Object> MoreGames;
  engine::Ref<engine::Object> rateus;
  engine::Ref<engine::Object> Play;
  engine::Ref<engine::Object> DailyrewardBtn;
  // The recorded rides (only when the replays page is built).
  engine::Ref<engine::Object> ReplaysBtn;
  engine::Ref<engine::Object> replaysPage;

  void PlayBtn();
  void Exit();
  void Settings();
  void RateusBtn();
  void More();
  void Dailyreward();
  void OpenReplays();
  void ScallingButtons();

 protected:
  void Start() override { ScallingButtons(); }
  void OnEnable() override;
  void OnCloned(const engine::CloneMap& map) override;
};
