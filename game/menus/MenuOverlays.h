#pragma once
// The shared overlays the menu screens show and hide, all of them the run's global overlays
// (GlobalUIController): the loading overlay, the cash display, the exit dialog and the rate-us
// panel. Every call is skipped quietly when the run has no such overlay.
namespace engine {
class Object;
}

namespace MenuOverlays {

void ShowLoading(bool shown);
bool LoadingShown();
void ShowCash(bool shown);
bool CashShown();
// The cash display's object (the settings page pops it in), or nullptr.
engine::Object* CashDisplay();
void OpenExitDialog();
bool ExitDialogShown();
engine::Object* ExitDialog();
// The rate-us panel; from the main menu it opens whatever the remote switch says.
void ShowRate(bool isMenu);

}  // namespace MenuOverlays
