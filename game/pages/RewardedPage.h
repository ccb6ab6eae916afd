#pragma once
// The rewarded-video pattern of the pages that offer one (the level reward page and the two
// rescue dialogs): while shown, the page listens to the ad facade's rewarded events; its watch
// button shows the ad loading overlay and asks for a fresh video; a video that has loaded is
// shown with the page's tag; a reward that carries exactly that tag is granted, any other is
// ignored; a closing video takes the overlay away.
#include <string>

#include "engine/core/Component.h"

class RewardedPage : public engine::Component {
 public:
  // The page's rewarded tag, set when the component is created.
  std::string rewardedVideoTag;

  void OnRewardedLoaded();
  void OnRewardedClosed();
  void OnRewardedAdRewarded(std::string rewardTag);

 protected:
  explicit RewardedPage(std::string tag) : rewardedVideoTag(std::move(tag)) {}
  RewardedPage(const RewardedPage&) = default;

  // Subscribes and unsubscribes the three handlers; derived pages call these when shown and hidden.
  void Listen();
  void StopListening();
  // The watch button after the input gate: the overlay and a fresh load.
  void RequestVideo();
  // What a matching reward grants; the overlay is hidden after it.
  virtual void GrantReward() = 0;
};
