#pragma once
// Work handed from worker threads (and from timers) to the main thread. Any thread may post;
// the frame loop drains the queue once per frame, on the main thread, and every callback runs
// there, in the order it was posted (delayed callbacks in order of their due time).
//
// Time is whatever the driver passes to Drain: the frame loop passes the unscaled game time in
// seconds, so delays follow the virtual clock in headless runs and the wall clock in a window.
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
 public:
  using Callback = std::function<void()>;

  MainThreadQueue() = default;
  MainThreadQueue(const MainThreadQueue&) = delete;
  MainThreadQueue& operator=(const MainThreadQueue&) = delete;

  // The queue the game's frame loop drains.
  static MainThreadQueue& Main();

  // Runs at the next drain.
  void Post(Callback callback);
  // Runs at the first drain whose time is at least the latest drain's time plus `delaySeconds`.
  void PostAfter(double delaySeconds, Callback callback);

  // Runs, on the calling thread, every callback that is due at `now` (the driver's clock is
  // the truth: the time of the latest drain is `now`). Callbacks posted while
  // draining wait for the next drain, so a callback that reposts itself cannot stall a frame.
  // Returns how many ran.
  std::size_t Drain(double now);

  // Time of the latest drain (0 before the first).
  double Now() const;
  bool Empty() const;
  // Drops everything queued and starts the time again from 0 (shutdown, a new world).
  void Clear();

 private:
  struct Entry {
    double due;
    std::uint64_t order;
    Callback callback;
  };

  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
  double now_ = 0.0;
  std::uint64_t nextOrder_ = 0;
};

}  // namespace engine
