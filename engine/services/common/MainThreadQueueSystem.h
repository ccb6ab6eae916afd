#pragma once
// Drains the main-thread queue at the start of every frame, so callbacks from worker threads
// and the ad network's timed callbacks run on the main thread before the frame's components.
// On a virtual clock the queue holds outside work to game time: the frame that reaches a
// result's due moment waits for it (see World.h).
#include "engine/core/System.h"
#include "engine/core/World.h"
#include "engine/services/common/MainThreadQueue.h"

namespace engine {

class MainThreadQueueSystem final : public System {
 public:
  explicit MainThreadQueueSystem(MainThreadQueue& queue = MainThreadQueue::Main()) : queue_(queue) {}
  int Order() const override { return -100; }
  void Attached(World& world) override { queue_.SetHoldsOutsideWork(world.GetClock().IsVirtual()); }
  void BeginFrame(World& world) override {
    // The clock may have been replaced since (a window takes the wall clock).
    queue_.SetHoldsOutsideWork(world.GetClock().IsVirtual());
    queue_.Drain(world.Time());
  }

 private:
  MainThreadQueue& queue_;
};

}  // namespace engine
