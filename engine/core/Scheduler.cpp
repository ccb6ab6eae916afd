/*
 * Runs two kinds of timed work for components: deferred calls, looked up by method name, and
 * coroutine sequences. Each entry keeps its component's life flag beside the pointer, so that a
 * component already gone is not touched. Components count their own entries, which lets cancels
 * and queries return early at zero. Code run from here can schedule, cancel, start or stop more
 * work, so entries are first marked as ended and erased after the loops.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

Scheduler::~Scheduler() { DestroySequences(); }

// --- deferred calls --------------------------------------------------------------------------

bool Scheduler::Schedule(Component& target, std::string_view method, double delay, double interval) {
  if (target.IsDestroyed()) return false;
  if (target.Methods().Find(method) == nullptr) {
    log::Warn("'", method, "' is not a method ", target.TypeName(), " can be called by; ignored");
    return false;
  }
  // A negative delay counts as zero, and a negative interval makes the call run once. The order
  // number settles ties between equal due times.
  calls_.push_back(
      Call{&target, target.LifeToken(), std::string(method), now_ + std::max(0.0, delay), interval, callOrder_++});
  ++target.callCount_;
  return true;
}

void Scheduler::Cancel(const Component& target, std::string_view method) { CancelCalls(target, method, false); }
void Scheduler::CancelAll(const Component& target) { CancelCalls(target, {}, true); }
bool Scheduler::IsScheduled(const Component& target, std::string_view method) const {
  return HasCalls(target, method, false);
}
bool Scheduler::HasScheduled(const Component& target) const { return HasCalls(target, {}, true); }

// Only marks the matching entries: this can run from inside RunDueCalls, whose saved indexes an
// erase would break. Setting ended_ makes RunDueCalls sweep them out at its end.
void Scheduler::CancelCalls(const Component& target, std::string_view method, bool all) {
  if (target.callCount_ == 0) return;
  for (Call& call : calls_) {
    if (call.cancelled || call.target != &target || !call.life->alive || !(all || call.method == method)) continue;
    call.cancelled = true;
    --call.target->callCount_;
    ended_ = true;
  }
}

bool Scheduler::HasCalls(const Component& target, std::string_view method, bool all) const {
  if (target.callCount_ == 0) return false;
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& call) {
    return !call.cancelled && call.life->alive && call.target == &target && (all || call.method == method);
  });
}

void Scheduler::RunDueCalls() {
  // Kept as a member so that its memory is reused from pass to pass.
  std::vector<std::size_t>& due = dueScratch_;
  due.clear();
  for (std::size_t i = 0; i < calls_.size(); ++i) {
    const Call& call = calls_[i];
    // The time first: it is in the entry, the life flag is not.
    if (call.due <= now_ + kTimeEpsilon && !call.cancelled && call.life->alive) due.push_back(i);
  }
  std::sort(due.begin(), due.end(), [this](std::size_t a, std::size_t b) {
    if (calls_[a].due != calls_[b].due) return calls_[a].due < calls_[b].due;
    return calls_[a].order < calls_[b].order;
  });
  for (std::size_t index : due) {
    // Entries are only appended while calls run, so the index stays valid (the entry itself
    // may move); an earlier call may have cancelled this one.
    Call& entry = calls_[index];
    if (entry.cancelled || !entry.life->alive) continue;
    Component* target = entry.target;
    const MethodTable::Call* call = target->Methods().Find(entry.method);
    // The entry is settled before its method runs, since the method may append to calls_ and leave
    // this reference dangling.
    if (entry.interval < 0.0) {
      entry.cancelled = true;
      --target->callCount_;
      ended_ = true;
    } else {
      // Counts on from the due time, not from now_, so a late pass does not shift the rhythm: due
      // at 1.0 with interval 0.5 and run at 1.2, the next is due at 1.5. A call runs at most once
      // per pass.
      entry.due += entry.interval;
    }
    if (call != nullptr) (*call)(*target);
  }
  if (ended_) {
    ended_ = false;
    std::erase_if(calls_, [](const Call& call) { return call.cancelled || !call.life->alive; });
  }
}

// --- timed sequences -------------------------------------------------------------------------

SequenceHandle Scheduler::Start(Component& owner, Sequence sequence, std::string name) {
  if (!sequence.Valid()) return {};
  if (owner.IsDestroyed() || !owner.GetObject().ActiveInHierarchy()) {
    log::Warn("sequence ", name.empty() ? "" : "'" + name + "' ", "not started: object '", owner.GetObject().name,
              "' is inactive");
    return {};
  }
  auto entry = std::make_unique<Running>();
  entry->id = nextSequenceId_++;
  entry->owner = &owner;
  entry->life = owner.LifeToken();
  entry->name = std::move(name);
  // From here the entry holds the coroutine, and Finish, DropEnded or DestroySequences has to
  // destroy it.
  entry->handle = sequence.Release();
  entry->handle.promise().scheduler = this;
  // The entry lives on the heap, so this reference holds even when the body starts more sequences
  // and the vector grows.
  Running& running = *entry;
  sequences_.push_back(std::move(entry));
  ++owner.sequenceCount_;

  running.running = true;
  // Runs the first stretch at once, up to the first wait; a sequence that ends without waiting is
  // finished before Start returns.
  running.handle.resume();
  running.running = false;
  const std::uint64_t id = running.id;
  if (running.handle.done() || running.stopRequested) Finish(running);
  return SequenceHandle{id};
}

void Scheduler::Finish(Running& sequence) {
  // An empty handle marks a finished entry, so a second call does not lower the owner's count
  // again.
  if (!sequence.handle) return;
  sequence.handle.destroy();
  sequence.handle = {};
  if (sequence.life->alive) --sequence.owner->sequenceCount_;
}

void Scheduler::Stop(const Component& owner, std::string_view name) { StopSequences(owner, name, 0, false); }
void Scheduler::Stop(const Component& owner, SequenceHandle handle) {
  // Id 0 would make StopSequences match by name, here an empty one, and so end the owner's unnamed
  // sequences.
  if (handle) StopSequences(owner, {}, handle.id, false);
}
void Scheduler::StopAll(const Component& owner) { StopSequences(owner, {}, 0, true); }

void Scheduler::StopSequences(const Component& owner, std::string_view name, std::uint64_t id, bool all) {
  if (owner.sequenceCount_ == 0) return;
  for (auto& sequence : sequences_) {
    if (sequence->owner != &owner || !sequence->handle) continue;
    const bool match = all || (id != 0 ? sequence->id == id : sequence->name == name);
    if (!match) continue;
    // A coroutine must not be destroyed while it executes, so one that stops itself is only
    // marked.
    if (sequence->running) {
      sequence->stopRequested = true;  // ended once it suspends
    } else {
      Finish(*sequence);
    }
  }
}

bool Scheduler::IsRunning(const Component& owner, std::string_view name) const {
  if (owner.sequenceCount_ == 0) return false;
  return std::any_of(sequences_.begin(), sequences_.end(), [&](const auto& sequence) {
    return sequence->owner == &owner && sequence->handle && !sequence->stopRequested && sequence->name == name;
  });
}

void Scheduler::ResumeSequences() {
  // Sequences started while these run wait for the next frame.
  const std::size_t count = sequences_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Running& sequence = *sequences_[i];
    if (!sequence.handle) continue;
    if (sequence.stopRequested || !sequence.life->alive) {
      Finish(sequence);
      continue;
    }
    // A sequence waiting for another has it as its child. The innermost one holds the current
    // wait, so that one is checked and resumed.
    Sequence::Handle leaf = sequence.handle;
    while (leaf.promise().child) leaf = leaf.promise().child;
    const SequenceWait& wait = leaf.promise().wait;
    // A wait with frame 10 is passed over until frame_ is 11, even if its time is already up.
    if (frame_ <= wait.frame) continue;
    bool ready = true;
    switch (wait.kind) {
      // The epsilon keeps a rounding error in now_ from holding the wait back another frame.
      case SequenceWait::Kind::Seconds: ready = now_ + kTimeEpsilon >= wait.until; break;
      case SequenceWait::Kind::Condition: ready = !wait.condition || wait.condition(); break;
      case SequenceWait::Kind::Frame:
      case SequenceWait::Kind::None: break;
    }
    // The condition may itself have stopped this sequence, so its state is checked again before
    // resuming.
    if (!ready || sequence.stopRequested || !sequence.handle) continue;
    sequence.running = true;
    leaf.resume();
    sequence.running = false;
    // The outer handle is asked, because the end of a child does not end the whole sequence.
    if (sequence.handle.done() || sequence.stopRequested) Finish(sequence);
  }
  std::erase_if(sequences_, [](const auto& sequence) { return !sequence->handle; });
}

// --- housekeeping ----------------------------------------------------------------------------

void Scheduler::DropEnded() {
  // Destroys directly instead of through Finish, as the owners are dead and have no count to keep.
  // A sequence in the middle of a step is left for ResumeSequences or Start to finish.
  std::erase_if(sequences_, [](const auto& sequence) {
    if (!sequence->life->alive && sequence->handle && !sequence->running) sequence->handle.destroy();
    return !sequence->life->alive && !sequence->running;
  });
  // Erases at once, so this must not be called from inside RunDueCalls, whose indexes would shift.
  std::erase_if(calls_, [](const Call& call) { return !call.life->alive; });
}

bool Scheduler::Idle() const {
  // Cancelled or dead entries may still await a sweep, so the list sizes alone would not tell.
  const bool calls =
      std::any_of(calls_.begin(), calls_.end(), [](const Call& call) { return !call.cancelled && call.life->alive; });
  const bool sequences = std::any_of(sequences_.begin(), sequences_.end(), [](const auto& sequence) {
    return sequence->life->alive && sequence->handle && !sequence->handle.done();
  });
  return !calls && !sequences;
}

void Scheduler::DestroySequences() {
  for (auto& sequence : sequences_) {
    if (sequence->handle) sequence->handle.destroy();
    // Emptied so that a second call, such as the destructor's, does not destroy the coroutine
    // twice.
    sequence->handle = {};
  }
}

}  // namespace engine
