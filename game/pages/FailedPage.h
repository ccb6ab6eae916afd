#pragma once
// The page that ends a failed level: shows the ride time, counts the failure for ad pacing,
// shows the rectangle banner and a second later the level-result interstitial by the remote
// frequency. Its buttons replay the level, go back to the main menu or open the maker's page.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"

class FailedPage : public engine::Component {
 public:
  FailedPage() = default;
  FailedPage(const FailedPage&) = default;

  engine::Ref<engine::Text> timeSpent;
  engine::Ref<engine::Object> BG;
  engine::Ref<engine::Object> retry;
  engine::Ref<engine::Object> home;
  engine::Ref<engine::Object> more;

  void ScoreSetUp();
  void ShowADDD();
  void OnInterstitialClosed();
  void ActivateBtns();
  void Home();
  void Retry();
  void OnClickMore();
  void ScallingButtons();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnCloned(const engine::CloneMap& map) override;
  const engine::MethodTable& Methods() const override;
};
