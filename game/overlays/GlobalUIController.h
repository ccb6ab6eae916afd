#pragma once
// The holder of the overlays every scene shares, on an object kept alive for the whole run:
// the tap-to-start screen, the exit dialog, the rate-us panel, the loading overlay, the cash
// display, the rewarded-ad loading overlay and the no-internet screen. Each overlay's only
// state is whether it is shown. It also decides whether the rate-us panel opens and tells
// subscribers of RatePanelStatus when the panel opens or closes.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/core/Singleton.h"

namespace Velmora {

class GlobalUIController : public Singleton<GlobalUIController> {
 public:
  GlobalUIController() = default;
  GlobalUIController(const GlobalUIController&) = default;

  engine::Ref<engine::Object> startScreen;
  engine::Ref<engine::Object> exitScreen;
  engine::Ref<engine::Object> rateusScreen;
  engine::Ref<engine::Object> loadingScreen;
  engine::Ref<engine::Object> totalCash;
  engine::Ref<engine::Object> AdLoadingScreen;
  engine::Ref<engine::Object> internetCheckScreen;

  // True when the rate-us panel opened, false when it closed.
  static inline engine::Event<bool> RatePanelStatus;

  // The start screen's button: to the menu, or to the no-internet screen when the device is
  // offline and the remote switch "nointernetExit" is on.
  void OnClickTapToStart();
  // The rate-us panel, asked for from the main menu (isMenu) or the level complete page.
  void ShowRate(bool isMenu);
  // Opens (true) or closes (false) the rate-us panel and tells the subscribers.
  void ToggleRatePanelStatus(bool status);
  // Hides the exit dialog when it is set.
  void OnExitNo();

  // The no-internet screen's buttons: try the tap again (the check is repeated), or quit.
  void OnClickRetryInternet();
  void OnClickQuit();

 protected:
  void OnCloned(const engine::CloneMap& map) override;

 private:
  // The tap's decision, after the input gate let it through.
  void LeaveStartScreen();
};

}  // namespace Velmora
