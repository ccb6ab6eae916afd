#include "engine/services/common/MainThreadQueue.h"

#include <algorithm>
#include <limits>

namespace engine {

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

std::size_t MainThreadQueue::Drain(double now) {
  std::vector<Entry> due;
  {
    std::lock_guard lock(mutex_);
    now_ = now;
    auto split = std::stable_partition(entries_.begin(), entries_.end(),
                                       [&](const Entry& entry) { return entry.due > now_; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(entries_.end()));
    entries_.erase(split, entries_.end());
  }
  std::sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (Entry& entry : due) entry.callback();
  return due.size();
}

double MainThreadQueue::Now() const {
  std::lock_guard lock(mutex_);
  return now_;
}

bool MainThreadQueue::Empty() const {
  std::lock_guard lock(mutex_);
  return entries_.empty();
}

void MainThreadQueue::Clear() {
  std::vector<Entry> dropped;  // released outside the lock: a callback's captures may post
  {
    std::lock_guard lock(mutex_);
    dropped.swap(entries_);
    now_ = 0.0;
  }
}

}  // namespace engine
