/*
 * Pins down how MainThreadQueue orders and times callbacks, and how it holds results that other
 * threads hand in. The first tests drive a queue by hand: Drain takes the game time to advance to,
 * so delays are measured in game time and not by the wall clock. The OutsideWorkTest group turns
 * holding on, registers work with Expect and lets worker threads call Deliver. There, a Drain that
 * reaches the due moment of pending work blocks until the result comes in or its wall time-out
 * passes.
 */
#include "engine/services/common/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

TEST(MainThreadQueue, RunsPostsInOrderAtTheNextDrain) {
  MainThreadQueue queue;
  std::vector<int> ran;
  queue.Post([&] { ran.push_back(1); });
  queue.Post([&] { ran.push_back(2); });
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(queue.Drain(0.0), 2u);
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_TRUE(queue.Empty());
}

TEST(MainThreadQueue, DelayedPostsWaitForTheirTimeAndRunInDueOrder) {
  MainThreadQueue queue;
  queue.Drain(10.0);
  std::vector<std::string> ran;
  // Posted at game time 10, so the due times are 12 and 11. The drain to 10.5 reaches neither.
  queue.PostAfter(2.0, [&] { ran.push_back("late"); });
  queue.PostAfter(1.0, [&] { ran.push_back("early"); });
  queue.Drain(10.5);
  EXPECT_TRUE(ran.empty());
  queue.Drain(12.0);  // both due: earliest first
  EXPECT_EQ(ran, (std::vector<std::string>{"early", "late"}));
}

TEST(MainThreadQueue, APostMadeWhileDrainingWaitsForTheNextDrain) {
  MainThreadQueue queue;
  int runs = 0;
  // Posts itself again on every run. If Drain also ran what is posted during the drain, the first
  // Drain below would never return.
  std::function<void()> again = [&] {
    ++runs;
    queue.Post(again);
  };
  queue.Post(again);
  queue.Drain(0.0);
  EXPECT_EQ(runs, 1);
  queue.Drain(0.0);
  EXPECT_EQ(runs, 2);
  // The second run has queued a third; drop it while the locals it refers to still exist.
  queue.Clear();
}

TEST(MainThreadQueue, CallbacksPostedFromWorkersRunOnTheDrainingThread) {
  MainThreadQueue queue;
  const auto drainer = std::this_thread::get_id();
  std::vector<std::thread::id> ranOn;
  std::vector<std::thread> workers;
  for (int i = 0; i < 4; ++i) {
    // ranOn needs no lock: the workers only post, and the posted callbacks run one after another
    // on the draining thread.
    workers.emplace_back([&] { queue.Post([&] { ranOn.push_back(std::this_thread::get_id()); }); });
  }
  for (auto& worker : workers) worker.join();
  queue.Drain(0.0);
  ASSERT_EQ(ranOn.size(), 4u);
  for (const auto& id : ranOn) EXPECT_EQ(id, drainer);
}

// --- outside work --------------------------------------------------------------------------

using namespace std::chrono_literals;

// Holding is on in each test unless the test switches it off. The workers reach the fixture
// through `this`, so TearDown joins them before its members go; Clear has to come first, or a join
// could wait on a worker whose work no drain has reached.
class OutsideWorkTest : public ::testing::Test {
 protected:
  void SetUp() override { queue.SetHoldsOutsideWork(true); }
  void TearDown() override {
    queue.Clear();  // releases any worker still waiting for its turn
    for (auto& worker : workers) worker.join();
  }

  // A worker that, after `after`, hands over its result: it notes `name` in `handed`.
  void Worker(const OutsideWork& work, std::string name, std::chrono::milliseconds after = 0ms) {
    workers.emplace_back([this, work, name, after] {
      std::this_thread::sleep_for(after);
      // False means that the callback was dropped without running, so the worker notes the drop
      // itself.
      const bool delivered = work.Deliver([&] { Note(name); });
      if (!delivered) Note(name + " dropped");
    });
  }
  void Note(const std::string& what) {
    std::lock_guard lock(mutex);
    handed.push_back(what);
  }
  std::vector<std::string> Handed() {
    std::lock_guard lock(mutex);
    return handed;
  }

  MainThreadQueue queue;
  std::vector<std::thread> workers;
  // Guards `handed`, which workers and hand-overs both write; go through Note and Handed.
  std::mutex mutex;
  std::vector<std::string> handed;
};

TEST_F(OutsideWorkTest, AResultIsHandedOverByTheDrainThatReachesItsDueMomentWhichWaitsForIt) {
  queue.Drain(1.0);
  const OutsideWork work = queue.Expect(1.0, 10s, nullptr);  // due at 2.0
  EXPECT_EQ(queue.PendingOutsideWork(), 1u);
  Worker(work, "answer", 100ms);
  queue.Drain(1.5);
  EXPECT_TRUE(Handed().empty()) << "not due yet";
  queue.Drain(2.0);
  EXPECT_EQ(Handed(), std::vector<std::string>{"answer"}) << "the drain waited for the late worker";
  EXPECT_EQ(queue.PendingOutsideWork(), 0u);
}

TEST_F(OutsideWorkTest, WhatAHandOverPostsRunsInTheSameDrain) {
  const OutsideWork work = queue.Expect(0.5, 10s, nullptr);
  bool ran = false;
  workers.emplace_back([&, work] { work.Deliver([&] { queue.Post([&] { ran = true; }); }); });
  // The hand-over's post runs within this drain, unlike a post made by a posted callback, which
  // waits for the next one.
  EXPECT_EQ(queue.Drain(0.5), 1u);
  EXPECT_TRUE(ran);
}

TEST_F(OutsideWorkTest, ResultsAreHandedOverEarliestDueFirstThenInRegistrationOrder) {
  const OutsideWork a = queue.Expect(1.0, 10s, nullptr);
  const OutsideWork b = queue.Expect(1.0, 10s, nullptr);
  const OutsideWork c = queue.Expect(0.5, 10s, nullptr);
  // The workers finish in the opposite order.
  Worker(c, "c", 100ms);
  Worker(b, "b");
  Worker(a, "a", 50ms);
  // c is due at 0.5, a and b at 1.0 with a registered first. So the order is c, a, b, although b's
  // worker is ready first and c's last.
  queue.Drain(1.0);
  EXPECT_EQ(Handed(), (std::vector<std::string>{"c", "a", "b"}));
}

TEST_F(OutsideWorkTest, WorkThatOutlastsItsWallTimeOutIsHandedOverAsTimedOutAndItsResultDropped) {
  const OutsideWork work = queue.Expect(1.0, 50ms, [this] { Note("timed out"); });
  // No worker exists yet, so this drain waits out the 50 ms and then runs the time-out callback.
  // The work is over from then on.
  queue.Drain(1.0);
  EXPECT_EQ(Handed(), std::vector<std::string>{"timed out"});
  Worker(work, "late");
  // Joined so that the note is in before the check, then removed because TearDown would otherwise
  // join the same thread twice.
  workers.back().join();
  workers.pop_back();
  EXPECT_EQ(Handed(), (std::vector<std::string>{"timed out", "late dropped"}));
}

TEST_F(OutsideWorkTest, WithoutHoldingAResultIsHandedOverAtOnceOnTheWorker) {
  queue.SetHoldsOutsideWork(false);
  const OutsideWork work = queue.Expect(100.0, 10s, nullptr);
  std::thread::id ranOn;
  std::thread worker([&] { work.Deliver([&] { ranOn = std::this_thread::get_id(); }); });
  // Taken before the join, after which the thread object no longer has this id.
  const std::thread::id workerId = worker.get_id();
  worker.join();  // no drain needed
  EXPECT_EQ(ranOn, workerId);
}

TEST_F(OutsideWorkTest, SwitchingHoldingOffHandsOverWhatWaits) {
  const OutsideWork work = queue.Expect(100.0, 10s, nullptr);
  Worker(work, "answer");
  // The worker may reach Deliver before or after this switch; in both orders the result is handed
  // over without a drain.
  queue.SetHoldsOutsideWork(false);
  workers.back().join();
  workers.pop_back();
  EXPECT_EQ(Handed(), std::vector<std::string>{"answer"});
}

TEST_F(OutsideWorkTest, WithdrawnOrClearedWorkIsNotWaitedForAndItsResultIsDropped) {
  const OutsideWork withdrawn = queue.Expect(1.0, 10s, [this] { Note("timed out"); });
  const OutsideWork cleared = queue.Expect(1.0, 10s, nullptr);
  Worker(withdrawn, "withdrawn");
  Worker(cleared, "cleared");
  withdrawn.Withdraw();
  EXPECT_EQ(queue.PendingOutsideWork(), 1u);
  queue.Clear();
  for (auto& worker : workers) worker.join();
  workers.clear();
  // Reaches the due moment of both, but neither is pending, so no "timed out" note joins the list.
  queue.Drain(1.0);
  std::vector<std::string> seen = Handed();
  // The two workers race to note their drops, so sort before comparing.
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<std::string>{"cleared dropped", "withdrawn dropped"}));
  EXPECT_EQ(queue.PendingOutsideWork(), 0u);
}

}  // namespace
}  // namespace engine
