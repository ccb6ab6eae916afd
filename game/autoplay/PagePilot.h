#pragma once
// The autoplay's routines for the screens around the driving: the tap-to-start screen, the
// no-internet screen, full-screen ads, the rate-us panel, and the pages that end or interrupt a
// level. It goes through them as a player would, through ScreenTapper:
//   start screen   taps "tap to start"          no-internet  quits
//   full-screen ad closes it once it can close    rate-us      closes the first offer, rates the next
//   reward page    collects; every second won level it doubles the reward with a video first
//   complete page  next (home after the last level)
//   failed page    retries, up to kRetries times per level, then goes home and gives up
//   rescue dialogs watches the video; gives up when it did not come
//   pause dialog   continues
// Each routine waits while the screen pops in or the input gate is shut.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/input/ScreenTapper.h"

namespace engine {
class FullScreenAd;
class Object;
class World;
}  // namespace engine

class PagePilot {
 public:
  enum class End { None, GaveUp, Offline };
  static constexpr int kRetries = 2;

  // Deals with the screen; true while one of these screens (or a loading overlay) is up, so the
  // driver holds still.
  bool Step(engine::World& world);

  // Seconds to react to each new button on these screens (else the tapper's own reaction).
  void SetReaction(std::function<double()> reaction) { tapper_.reactionTime = std::move(reaction); }
  End GetEnd() const { return end_; }
  int Completed() const { return completed_; }
  int Failed() const { return failed_; }
  // Rewards paid twice over after a video, and rescue videos shown: what happened, not the taps
  // that asked for it.
  int Doubled() const { return doubled_; }
  int Rescued() const { return rescued_; }
  int Taps() const { return tapper_.Taps(); }

 private:
  bool FullScreenAd();
  bool StartScreens();
  bool RateUs();
  bool Reward();
  bool Complete();
  bool FailedPage();
  bool Rescue();
  bool Pause();
  bool Tap(engine::Object* object);
  bool Tap(const engine::Object* page, const char* button);

  engine::World* world_ = nullptr;
  engine::ScreenTapper tapper_;
  End end_ = End::None;
  int completed_ = 0;
  int failed_ = 0;
  int doubled_ = 0;
  int rescued_ = 0;
  int rateOffers_ = 0;
  int failuresOfLevel_ = 0;
  int failedLevel_ = -1;
  // The page instances already counted (a page is shown once per level).
  engine::Ref<engine::Object> countedReward_;
  engine::Ref<engine::Object> countedFailed_;
  // The reward page that asked for its video; the rescue dialog that asked for one while shown.
  engine::Ref<engine::Object> rewardVideoOn_;
  engine::Ref<engine::Object> rescueVideoOn_;
  // The reward page whose double reward is counted; the last full-screen ad seen.
  engine::Ref<engine::Object> countedDouble_;
  std::weak_ptr<const engine::FullScreenAd> seenAd_;
  bool rated_ = false;
};
