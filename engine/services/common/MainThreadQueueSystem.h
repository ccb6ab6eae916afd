#pragma once
// Drains the main-thread queue at the start of every frame, so callbacks from worker threads
// and the ad network's timed callbacks run on the main thread before the frame's components.
#include "engine/core/System.h"
#include "engine/core/World.h"
#include "engine/services/common/MainThreadQueue.h"

namespace engine {

class MainThreadQueueSystem final : public System {
 public:
  explicit MainThreadQueueSystem(MainThreadQueue& queue = MainThreadQueue::Main()) : queue_(queue) {}
  int Order() const override { return -100; }
  void BeginFrame(World& world) override { queue_.Drain(world.Time()); }

 private:
  MainThreadQueue& queue_;
};

}  // namespace engine
