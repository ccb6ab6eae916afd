#pragma once
// The page that ends a won level: opens the next level, shows the cash earned and the ride
// time with three stars, counts the completion for ad pacing, and a second later shows the
// level-result interstitial (by the remote frequency), then the rate-us offer or the
// rectangle banner. Its buttons lead to the next level, the main menu or a replay. When the
// ride beat the level's best time, a "new best" ribbon says so.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"

class CompletePage : public engine::Component {
 public:
  CompletePage() = default;
  CompletePage(const CompletePage&) = default;

  engine::Ref<engine::Text> timeSpent;
  engine::Ref<engine::Text> Cash;
  engine::Ref<engine::Object> BG;
  engine::Ref<engine::Object> retry;
  engine::Ref<engine::Object> home;
  engine::Ref<engine::Object> next;
  engine::Ref<engine::Object> Star1;
  engine::Ref<engine::Object> Star2;
  engine::Ref<engine::Object> Star3;
  engine::Ref<engine::Object> newBest;

  void ScoreSetUp();
  void ShowADDD();
  void OnInterstitialClosed();
  bool ShowRatePop();
  void RatePanelStatus(bool status);
  void ActivateBtns();
  void Next();
  void Home();
  void retryfun();
  void ScallingButtons();

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnCloned(const engine::CloneMap& map) override;
  const engine::MethodTable& Methods() const override;
};
