#pragma once
// What the two rescue dialogs share (out of fuel, out of time): a background panel, a watch
// button that asks for a rewarded video, the level failed page they hand over to when the
// player gives up, and the rewarded pattern of RewardedPage; the grant rescues the ride and
// hides the dialog.
#include "engine/core/Ref.h"
#include "game/pages/RewardedPage.h"

class RescueDialog : public RewardedPage {
 public:
  engine::Ref<engine::Object> BG;
  engine::Ref<engine::Object> watchvideo;
  // The level failed page shown when the player gives up.
  engine::Ref<engine::Object> failedPage;

 protected:
  using RewardedPage::RewardedPage;
  RescueDialog(const RescueDialog&) = default;

  void OnDisable() override { StopListening(); }
  void OnCloned(const engine::CloneMap& map) override;
  // The give-up step both share: the failed page instead of this dialog.
  void ShowFailedPage();
};
