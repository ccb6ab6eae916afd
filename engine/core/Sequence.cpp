/*
 * Moves control between nested sequences and records what a suspended one is waiting for. Awaiting
 * a child links it to its parent and jumps into it, and its end jumps back to the parent. A wait
 * leaves its kind, deadline and frame number in the promise, timed by the scheduler the promise
 * points to.
 */
#include "engine/core/Sequence.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"

namespace engine {

std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle self) noexcept {
  Handle parent = self.promise().parent;
  if (parent) {
    // The link is cleared before the parent runs on, because the parent may then destroy the
    // finished child's frame and would keep a dangling handle.
    parent.promise().child = {};
    return parent;
  }
  return std::noop_coroutine();
}

void Sequence::promise_type::unhandled_exception() {
  failed = true;
  try {
    throw;
  } catch (const std::exception& error) {
    log::Error("a timed sequence ended with an error: ", error.what());
  } catch (...) {
    log::Error("a timed sequence ended with an unknown error");
  }
}

std::coroutine_handle<> Sequence::Awaiter::await_suspend(Handle parent) noexcept {
  parent.promise().child = child;
  child.promise().parent = parent;
  child.promise().scheduler = parent.promise().scheduler;
  return child;
}

namespace {
void Suspend(Sequence::Handle self, SequenceWait wait) {
  const Scheduler* scheduler = self.promise().scheduler;
  wait.frame = scheduler ? scheduler->Frame() : 0;
  self.promise().wait = std::move(wait);
}
}  // namespace

void WaitSeconds::await_suspend(Sequence::Handle self) const {
  const Scheduler* scheduler = self.promise().scheduler;
  Suspend(self, {SequenceWait::Kind::Seconds, (scheduler ? scheduler->Now() : 0.0) + seconds, 0, {}});
}

void NextFrame::await_suspend(Sequence::Handle self) const { Suspend(self, {SequenceWait::Kind::Frame, 0.0, 0, {}}); }

void WaitUntil::await_suspend(Sequence::Handle self) {
  Suspend(self, {SequenceWait::Kind::Condition, 0.0, 0, std::move(condition_)});
}

}  // namespace engine
