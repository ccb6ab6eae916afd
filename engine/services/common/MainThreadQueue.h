#pragma once
// Work handed from worker threads (and from timers) to the main thread. Any thread may post;
// the frame loop drains the queue once per frame, on the main thread, and every callback runs
// there, in the order it was posted (delayed callbacks in order of their due time).
//
// Time is whatever the driver passes to Drain: the frame loop passes the game time in seconds,
// so delays follow the virtual clock in headless runs and the wall clock in a window.
//
// Outside work the game waits for (a network request) is registered with Expect: the game time
// its result is due at the latest, and the wall-clock time by which it ends on its own. While
// the queue holds outside work (on the virtual clock, see World.h), a worker's result is handed
// over only by the drain whose time reaches that due moment, and that drain waits for it; so
// the same answers always give the same run. Otherwise a result is handed over at once.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

// One piece of outside work registered with MainThreadQueue::Expect. A default-constructed one
// is expected by no one: its result is handed over at once. Copies share the registration.
class OutsideWork {
 public:
  OutsideWork() = default;

  // Called by the worker once it has its result, with the code that hands the result over
  // (completes a task, posts callbacks). Runs it on the calling thread: at once when the queue
  // does not hold outside work, else when the main thread's drain reaches the due moment,
  // with the main thread waiting until it has returned. False, without running it, when the
  // work was withdrawn or already given up as timed out.
  bool Deliver(const std::function<void()>& handOver) const;
  // The work will deliver nothing (it was canceled): no drain waits for it, and a Deliver that
  // is waiting for its turn returns false.
  void Withdraw() const;

  struct State;  // opaque outside MainThreadQueue.cpp

 private:
  friend class MainThreadQueue;
  explicit OutsideWork(std::shared_ptr<State> state) : state_(std::move(state)) {}
  std::shared_ptr<State> state_;
};

class MainThreadQueue {
 public:
  using Callback = std::function<void()>;

  MainThreadQueue() = default;
  ~MainThreadQueue();
  MainThreadQueue(const MainThreadQueue&) = delete;
  MainThreadQueue& operator=(const MainThreadQueue&) = delete;

  // The queue the game's frame loop drains.
  static MainThreadQueue& Main();

  // Runs at the next drain.
  void Post(Callback callback);
  // Runs at the first drain whose time is at least the latest drain's time plus `delaySeconds`.
  void PostAfter(double delaySeconds, Callback callback);
  // Runs at the first drain whose time is at least `due` (a moment taken over from another run).
  void PostAt(double due, Callback callback);

  // Registers outside work, on the main thread: its result is due at the latest drain's time
  // plus `dueSeconds`, and the work ends on its own within `wallTimeout` of wall-clock time
  // from now. A drain that waits for it past that runs `onTimedOut` on the main thread instead
  // (it hands over a timed-out result) and the worker's late result is dropped.
  OutsideWork Expect(double dueSeconds, std::chrono::steady_clock::duration wallTimeout, Callback onTimedOut);
  // Whether results of outside work wait for their due moment (the virtual clock) or are handed
  // over at once (the wall clock; the default). Switching off hands over what is waiting.
  void SetHoldsOutsideWork(bool holds);
  bool HoldsOutsideWork() const;

  // Runs, on the calling thread, every callback that is due at `now` (the driver's clock is
  // the truth: the time of the latest drain is `now`). First, when the queue holds outside
  // work, the results due by `now` are handed over one at a time in the order the work was
  // registered, waiting for each; what they post runs in this drain. Callbacks posted by the
  // callbacks themselves wait for the next drain, so a callback that reposts itself cannot
  // stall a frame. Returns how many callbacks ran.
  std::size_t Drain(double now);

  // Time of the latest drain (0 before the first).
  double Now() const;
  bool Empty() const;
  // Outside work registered and not yet handed over, given up or withdrawn.
  std::size_t PendingOutsideWork() const;
  // Drops everything queued, withdraws the outside work and starts the time again from 0
  // (shutdown, a new world).
  void Clear();

 private:
  struct Entry {
    double due;
    std::uint64_t order;
    Callback callback;
  };

  void HandOverDue();
  void ForgetFinishedWork();

  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
  std::vector<std::shared_ptr<OutsideWork::State>> outside_;
  double now_ = 0.0;
  std::uint64_t nextOrder_ = 0;
  bool holds_ = false;
};

}  // namespace engine
