#include "engine/services/common/MainThreadQueue.h"

#include <algorithm>
#include <condition_variable>
#include <limits>

namespace engine {

// Shared by the registration in the queue and the worker's copies. `due`, `order` and
// `deadline` are fixed before the registration is published; the rest is guarded by `mutex`.
// Locks are taken queue first, then a state, never the other way round.
struct OutsideWork::State {
  enum class Phase {
    Pending,      // the worker is still at it
    Ready,        // the worker has its result and waits for its turn
    HandingOver,  // the worker runs its hand-over
    Done,
    TimedOut,  // given up by a drain; the hand-over for a time-out ran instead
    Withdrawn,
  };

  std::mutex mutex;
  std::condition_variable changed;
  Phase phase = Phase::Pending;
  bool held = false;
  double due = 0.0;
  std::uint64_t order = 0;
  std::chrono::steady_clock::time_point deadline;
  MainThreadQueue::Callback onTimedOut;

  bool Finished() const { return phase == Phase::Done || phase == Phase::TimedOut || phase == Phase::Withdrawn; }
};

using Phase = OutsideWork::State::Phase;

bool OutsideWork::Deliver(const std::function<void()>& handOver) const {
  if (!state_) {
    handOver();
    return true;
  }
  State& state = *state_;
  std::unique_lock lock(state.mutex);
  if (state.phase != Phase::Pending) return false;
  if (state.held) {
    state.phase = Phase::Ready;
    state.changed.notify_all();
    state.changed.wait(lock, [&] { return state.phase != Phase::Ready; });
    if (state.phase != Phase::HandingOver) return false;  // withdrawn while waiting
  } else {
    state.phase = Phase::HandingOver;
  }
  lock.unlock();
  // Done even when the hand-over throws: a drain may be waiting for it.
  struct MarkDone {
    State& state;
    ~MarkDone() {
      std::lock_guard guard(state.mutex);
      state.phase = Phase::Done;
      state.changed.notify_all();
    }
  } markDone{state};
  handOver();
  return true;
}

void OutsideWork::Withdraw() const {
  if (!state_) return;
  std::lock_guard lock(state_->mutex);
  if (state_->phase == Phase::Pending || state_->phase == Phase::Ready) {
    state_->phase = Phase::Withdrawn;
    state_->changed.notify_all();
  }
}

MainThreadQueue::~MainThreadQueue() { Clear(); }

MainThreadQueue& MainThreadQueue::Main() {
  static MainThreadQueue queue;
  return queue;
}

void MainThreadQueue::Post(Callback callback) {
  std::lock_guard lock(mutex_);
  // Due at "now": it runs at the next drain, whatever time that drain passes.
  entries_.push_back(Entry{-std::numeric_limits<double>::infinity(), nextOrder_++, std::move(callback)});
}

void MainThreadQueue::PostAfter(double delaySeconds, Callback callback) {
  std::lock_guard lock(mutex_);
  entries_.push_back(Entry{now_ + std::max(0.0, delaySeconds), nextOrder_++, std::move(callback)});
}

void MainThreadQueue::PostAt(double due, Callback callback) {
  std::lock_guard lock(mutex_);
  entries_.push_back(Entry{due, nextOrder_++, std::move(callback)});
}

OutsideWork MainThreadQueue::Expect(double dueSeconds, std::chrono::steady_clock::duration wallTimeout,
                                    Callback onTimedOut) {
  auto state = std::make_shared<OutsideWork::State>();
  state->deadline = std::chrono::steady_clock::now() + wallTimeout;
  state->onTimedOut = std::move(onTimedOut);
  std::lock_guard lock(mutex_);
  state->due = now_ + std::max(0.0, dueSeconds);
  state->order = nextOrder_++;
  state->held = holds_;
  outside_.push_back(state);
  return OutsideWork(std::move(state));
}

void MainThreadQueue::SetHoldsOutsideWork(bool holds) {
  std::lock_guard lock(mutex_);
  if (holds_ == holds) return;
  holds_ = holds;
  for (const auto& state : outside_) {
    std::lock_guard stateLock(state->mutex);
    state->held = holds;
    if (!holds && state->phase == Phase::Ready) {
      state->phase = Phase::HandingOver;
      state->changed.notify_all();
    }
  }
}

bool MainThreadQueue::HoldsOutsideWork() const {
  std::lock_guard lock(mutex_);
  return holds_;
}

std::size_t MainThreadQueue::Drain(double now) {
  bool holds = false;
  {
    std::lock_guard lock(mutex_);
    now_ = now;
    holds = holds_;
  }
  if (holds) HandOverDue();
  ForgetFinishedWork();

  std::vector<Entry> due;
  {
    std::lock_guard lock(mutex_);
    auto split =
        std::stable_partition(entries_.begin(), entries_.end(), [&](const Entry& entry) { return entry.due > now_; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(entries_.end()));
    entries_.erase(split, entries_.end());
  }
  std::sort(due.begin(), due.end(),
            [](const Entry& a, const Entry& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
  for (Entry& entry : due) entry.callback();
  return due.size();
}

void MainThreadQueue::HandOverDue() {
  std::vector<std::shared_ptr<OutsideWork::State>> due;
  {
    std::lock_guard lock(mutex_);
    for (const auto& state : outside_) {
      if (state->due <= now_) due.push_back(state);
    }
  }
  std::sort(due.begin(), due.end(),
            [](const auto& a, const auto& b) { return a->due != b->due ? a->due < b->due : a->order < b->order; });
  for (const auto& state : due) {
    std::unique_lock lock(state->mutex);
    state->changed.wait_until(lock, state->deadline, [&] { return state->phase != Phase::Pending; });
    if (state->phase == Phase::Pending) {
      // The work did not end within its own time-out: it is handed over as timed out.
      state->phase = Phase::TimedOut;
      Callback onTimedOut = std::move(state->onTimedOut);
      lock.unlock();
      if (onTimedOut) onTimedOut();
      continue;
    }
    if (state->phase == Phase::Ready) {
      state->phase = Phase::HandingOver;
      state->changed.notify_all();
    }
    state->changed.wait(lock, [&] { return state->phase != Phase::HandingOver; });
  }
}

void MainThreadQueue::ForgetFinishedWork() {
  std::lock_guard lock(mutex_);
  std::erase_if(outside_, [](const auto& state) {
    std::lock_guard stateLock(state->mutex);
    return state->Finished();
  });
}

double MainThreadQueue::Now() const {
  std::lock_guard lock(mutex_);
  return now_;
}

bool MainThreadQueue::Empty() const {
  std::lock_guard lock(mutex_);
  return entries_.empty();
}

std::size_t MainThreadQueue::PendingOutsideWork() const {
  std::lock_guard lock(mutex_);
  return static_cast<std::size_t>(std::count_if(outside_.begin(), outside_.end(), [](const auto& state) {
    std::lock_guard stateLock(state->mutex);
    return !state->Finished();
  }));
}

void MainThreadQueue::Clear() {
  std::vector<Entry> dropped;  // released outside the lock: a callback's captures may post
  std::vector<std::shared_ptr<OutsideWork::State>> withdrawn;
  {
    std::lock_guard lock(mutex_);
    dropped.swap(entries_);
    withdrawn.swap(outside_);
    now_ = 0.0;
  }
  for (auto& state : withdrawn) OutsideWork(std::move(state)).Withdraw();
}

}  // namespace engine
