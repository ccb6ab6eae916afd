#pragma once
// The first page after a won level: stops the countdown, shows the level's reward and pays it
// into the wallet on Collect, or twice over after a rewarded video; then the level complete
// page follows. The reward is paid once per showing: after the plain or the double reward,
// further taps and rewards pay nothing.
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"
#include "game/pages/RewardedPage.h"

class RewardPage : public RewardedPage {
 public:
  static constexpr const char* kTag = "reward-page";
  static constexpr float kCompleteDelay = 1.2f;

  RewardPage() : RewardedPage(kTag) {}
  RewardPage(const RewardPage&) = default;

  engine::Ref<engine::Object> Bg;
  engine::Ref<engine::Text> rewardCashTxt;
  int levelReward = 0;
  engine::Ref<engine::Object> doubleCashObj;
  // The level complete page that follows, and the two buttons (made unusable once paid).
  engine::Ref<engine::Object> completePage;
  engine::Ref<engine::Object> collectBtn;
  engine::Ref<engine::Object> watchVideoBtn;

  void OnClickCollect();
  void OnClickWatchVideoBtn();
  void EnableComplete();
  bool Paid() const { return paid_; }
  // Paid twice the reward, after a rewarded video.
  bool PaidDouble() const { return paidDouble_; }

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnCloned(const engine::CloneMap& map) override;
  const engine::MethodTable& Methods() const override;
  void GrantReward() override;

 private:
  // Records the amount for the complete page and adds it to the wallet, once.
  bool Pay(int amount);
  bool paid_ = false;
  bool paidDouble_ = false;
};
