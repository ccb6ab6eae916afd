/*
 * Checks how a Task ends and where its continuations run. Complete, Fault and Cancel each end it,
 * and a later call does not change the outcome. ContinueWith calls back on the ending thread, or
 * at once if the task has ended, while ContinueWithOnMainThread leaves the callback to a queue's
 * Drain.
 */
#include "engine/services/common/Task.h"

#include <gtest/gtest.h>

#include <thread>

namespace engine {
namespace {

TEST(Task, EveryEndCountsAsCompletedAndTheFirstEndWins) {
  Task<int> faulted;
  faulted.Fault("boom");
  faulted.Complete(3);
  EXPECT_TRUE(faulted.IsCompleted());
  EXPECT_TRUE(faulted.IsFaulted());
  EXPECT_FALSE(faulted.Result().has_value());
  EXPECT_EQ(faulted.Error(), "boom");

  Task<> canceled;
  canceled.Cancel();
  EXPECT_TRUE(canceled.IsCompleted());
  EXPECT_TRUE(canceled.IsCanceled());
  EXPECT_FALSE(canceled.IsFaulted());
}

TEST(Task, ContinuationRunsOnTheThreadThatEndsTheTask) {
  Task<int> task;
  std::thread::id ranOn;
  int seen = 0;
  task.ContinueWith([&](const Task<int>& done) {
    ranOn = std::this_thread::get_id();
    seen = *done.Result();
  });
  std::thread worker([&] { task.Complete(7); });
  const auto workerId = worker.get_id();
  // After the join, the worker's writes to ranOn and seen can be read without a lock.
  worker.join();
  EXPECT_EQ(ranOn, workerId);
  EXPECT_EQ(seen, 7);
}

TEST(Task, ContinuationOnAnEndedTaskRunsAtOnce) {
  const auto task = Task<int>::FromValue(1);
  bool ran = false;
  task.ContinueWith([&](const Task<int>&) { ran = true; });
  EXPECT_TRUE(ran);
}

TEST(Task, MainThreadContinuationWaitsForTheDrain) {
  MainThreadQueue queue;
  Task<> task;
  bool ran = false;
  task.ContinueWithOnMainThread(queue, [&](const Task<>&) { ran = true; });
  // Joined at once, so the task has already ended and only the drain is outstanding.
  std::thread([&] { task.Complete(); }).join();
  EXPECT_FALSE(ran);
  queue.Drain(0.0);
  EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace engine
