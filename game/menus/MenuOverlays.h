#pragma once
// The shared overlays the menu screens show and hide: the loading overlay, the cash display,
// the exit dialog and the rate-us panel. The menu scenes hand in their own stand-ins
// (`Register`); every call is skipped quietly for an overlay that is not there.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class MenuOverlays : public engine::Component {
 public:
  MenuOverlays() = default;
  MenuOverlays(const MenuOverlays&) = default;

  engine::Ref<engine::Object> loadingScreen;
  engine::Ref<engine::Object> totalCash;
  engine::Ref<engine::Object> exitScreen;
  engine::Ref<engine::Object> rateusScreen;

  static void ShowLoading(bool shown);
  static bool LoadingShown();
  static void ShowCash(bool shown);
  static bool CashShown();
  static void OpenExitDialog();
  static void CloseExitDialog();
  static bool ExitDialogShown();
  // The rate-us panel; from the main menu it opens whatever the remote switch says.
  static void ShowRate(bool isMenu);

  // The holder of the live scene; the last one started wins.
  static inline engine::Ref<MenuOverlays> instance;

 protected:
  void Awake() override { instance = this; }
  void OnCloned(const engine::CloneMap& map) override;
};
