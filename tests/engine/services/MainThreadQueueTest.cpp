#include "engine/services/common/MainThreadQueue.h"

#include <gtest/gtest.h>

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
  std::function<void()> again = [&] {
    ++runs;
    queue.Post(again);
  };
  queue.Post(again);
  queue.Drain(0.0);
  EXPECT_EQ(runs, 1);
  queue.Drain(0.0);
  EXPECT_EQ(runs, 2);
  queue.Clear();
}

TEST(MainThreadQueue, CallbacksPostedFromWorkersRunOnTheDrainingThread) {
  MainThreadQueue queue;
  const auto drainer = std::this_thread::get_id();
  std::vector<std::thread::id> ranOn;
  std::vector<std::thread> workers;
  for (int i = 0; i < 4; ++i) {
    workers.emplace_back([&] { queue.Post([&] { ranOn.push_back(std::this_thread::get_id()); }); });
  }
  for (auto& worker : workers) worker.join();
  queue.Drain(0.0);
  ASSERT_EQ(ranOn.size(), 4u);
  for (const auto& id : ranOn) EXPECT_EQ(id, drainer);
}

}  // namespace
}  // namespace engine
