#pragma once
// The shared overlays the menu screens show and hide: the loading overlay, the cash display,
// the exit dialog and the rate-us panel. They are the run's global overlays
// (GlobalUIController); a menu scene built without them (on its own, in a tool) brings
// stand-ins, registered here. Every call is skipped quietly for an overlay that is not there.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class MenuOverlays : public engine::Component {
 public:
  MenuOverlays() = default;
  MenuOverlays(const MenuOverlays&) = default;

  // The stand-ins.
  engine::Ref<engine::Object> loadingScreen;
  engine::Ref<engine::Object> totalCash;
  engine::Ref<engine::Object> exitScreen;
  engine::Ref<engine::Object> rateusScreen;

  static void ShowLoading(bool shown);
  static bool LoadingShown();
  static void ShowCash(bool shown);
  static bool CashShown();
  // The cash display's object (the pop-in of the settings page grows it), or nullptr.
  static engine::Object* CashDisplay();
  static void OpenExitDialog();
  static void CloseExitDialog();
  static bool ExitDialogShown();
  static engine::Object* ExitDialog();
  // The rate-us panel; from the main menu it opens whatever the remote switch says.
  static void ShowRate(bool isMenu);

  // Whether the run has its global overlays (then no stand-ins are built).
  static bool GlobalOverlaysLive();

  // The holder of the stand-ins of the live scene; the last one created wins.
  static inline engine::Ref<MenuOverlays> instance;

 protected:
  void Awake() override { instance = this; }
  void OnCloned(const engine::CloneMap& map) override;
};
