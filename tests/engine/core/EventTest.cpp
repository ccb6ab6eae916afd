/*
 * Checks how an Event keeps and calls its handlers: removal by owner and method or by owner alone,
 * a raise that keeps to the list it began with, and adding or removing on one thread while another
 * raises.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/Event.h"

namespace engine {
namespace {

struct Listener {
  Event<int>* event = nullptr;
  std::vector<int> seen;
  void OnValue(int value) { seen.push_back(value); }
  // Changes the handler list from inside a raise; event must be set before the first call.
  void RemoveSelf(int value) {
    seen.push_back(value);
    event->Remove(this, &Listener::RemoveSelf);
  }
};

TEST(EventTest, HandlersAreAddedAndRemovedByIdentity) {
  Event<int> event;
  Listener a;
  Listener b;
  event.Add(&a, &Listener::OnValue);
  event.Add(&b, &Listener::OnValue);
  event.Raise(1);
  event.Remove(&a, &Listener::OnValue);
  event.Remove(&a, &Listener::RemoveSelf);  // not added: no effect
  event.Raise(2);
  EXPECT_EQ(a.seen, std::vector<int>{1});
  EXPECT_EQ(b.seen, (std::vector<int>{1, 2}));
  event.Remove(&b, &Listener::OnValue);
  EXPECT_FALSE(event.HasHandlers());
}

TEST(EventTest, RaiseCallsTheListItStartedWithWhileHandlersChangeIt) {
  Event<int> event;
  Listener self;
  self.event = &event;
  Listener late;
  event.Add(&self, &Listener::RemoveSelf);
  // Each raise adds late once more, so the second raise calls it once, through the handler added
  // in the first.
  event.Add(nullptr, [&](int) { event.Add(&late, &Listener::OnValue); });
  event.Raise(1);
  EXPECT_EQ(self.seen, std::vector<int>{1});
  EXPECT_TRUE(late.seen.empty()) << "a handler added during a raise waits for the next one";
  event.Raise(2);
  EXPECT_EQ(self.seen, std::vector<int>{1}) << "removed itself";
  EXPECT_EQ(late.seen, std::vector<int>{2});
}

TEST(EventTest, AddsFromAnotherThreadWhileRaisingLoseNothing) {
  Event<int> event;
  std::atomic<int> calls{0};
  // The address of each element serves as a separate owner, so the vector must not be resized
  // while handlers are registered.
  std::vector<int> owners(2000);
  std::thread adder([&] {
    for (int& owner : owners) event.Add(&owner, [&](int) { calls.fetch_add(1); });
  });
  for (int i = 0; i < 2000; ++i) event.Raise(i);
  adder.join();
  EXPECT_EQ(event.HandlerCount(), owners.size());
  std::thread remover([&] {
    for (int& owner : owners) event.Remove(&owner);
  });
  for (int i = 0; i < 2000; ++i) event.Raise(i);
  remover.join();
  EXPECT_FALSE(event.HasHandlers());
  // How many calls are made depends on how the threads interleave, so only a lower bound can be
  // checked.
  EXPECT_GT(calls.load(), 0);
}

}  // namespace
}  // namespace engine
