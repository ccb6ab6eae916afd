#pragma once
// The exit dialog's behaviour: while shown it listens for closing interstitials and shows the
// rectangle banner after each; its buttons quit the game or close the dialog.
#include "engine/core/Component.h"

namespace Velmora {

class ExitScreen : public engine::Component {
 public:
  ExitScreen() = default;
  ExitScreen(const ExitScreen&) = default;

  void OnExitYes();
  void OnExitNo();
  void OnInterstitialClosed();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Velmora
