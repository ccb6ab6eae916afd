#pragma once
// Deferred calls by method name and timed sequences of the components of one world. The world
// owns the scheduler, tells it the game time at the start of every frame, and has it run the
// calls that are due and resume the sequences whose wait is over at their places in the frame
// (see World.h). Game code reaches it through Component (Invoke, StartSequence, ...).
//
//   deferred calls  run earliest due first, calls due at the same moment in the order they were
//                   scheduled; they keep running while their object is hidden and end with their
//                   component; an unknown method name is logged and ignored;
//   sequences       run at once until their first wait, are resumed in the order they were
//                   started and never twice in one frame; they end when their object is hidden
//                   or destroyed, or when stopped by handle or name.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {

class Component;

class Scheduler {
 public:
  Scheduler() = default;
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // The game time and frame number that waits and delays count from; set by the world at the
  // start of each frame.
  void SetNow(double time, std::uint64_t frame) {
    now_ = time;
    frame_ = frame;
  }
  double Now() const { return now_; }
  std::uint64_t Frame() const { return frame_; }

  // --- deferred calls ----------------------------------------------------------------------
  // Calls `method` of `target` after `delay` seconds, then every `interval` seconds; an
  // interval below zero calls it once. False for a destroyed target, and (with a log line) for
  // a name the target's class does not register.
  bool Schedule(Component& target, std::string_view method, double delay, double interval);
  void Cancel(const Component& target, std::string_view method);
  void CancelAll(const Component& target);
  bool IsScheduled(const Component& target, std::string_view method) const;
  bool HasScheduled(const Component& target) const;
  // Runs every call due by now.
  void RunDueCalls();

  // --- timed sequences ---------------------------------------------------------------------
  // Starts the sequence on `owner` and runs it to its first wait. An empty handle when the
  // sequence is empty or the owner's object is inactive (logged).
  SequenceHandle Start(Component& owner, Sequence sequence, std::string name);
  void Stop(const Component& owner, std::string_view name);
  void Stop(const Component& owner, SequenceHandle handle);
  void StopAll(const Component& owner);
  bool IsRunning(const Component& owner, std::string_view name) const;
  // Resumes, in start order, every sequence whose wait is over.
  void ResumeSequences();

  // Forgets the calls and sequences of components that have ended (after a scene change).
  void DropEnded();
  // Destroys the frames of all sequences at once (the world is going away).
  void DestroySequences();
  // Nothing is waiting: no live deferred call and no running sequence.
  bool Idle() const;

 private:
  struct Call {
    Component* target;
    std::shared_ptr<LifeFlag> life;
    std::string method;
    double due;
    double interval;  // < 0: once
    std::uint64_t order;
    bool cancelled = false;
  };
  struct Running {
    std::uint64_t id;
    Component* owner;
    std::shared_ptr<LifeFlag> life;
    std::string name;
    Sequence::Handle handle;
    bool running = false;
    bool stopRequested = false;
  };

  void CancelCalls(const Component& target, std::string_view method, bool all);
  bool HasCalls(const Component& target, std::string_view method, bool all) const;
  void StopSequences(const Component& owner, std::string_view name, std::uint64_t id, bool all);
  void Finish(Running& sequence);

  double now_ = 0.0;
  std::uint64_t frame_ = 0;
  std::vector<Call> calls_;
  std::uint64_t callOrder_ = 0;
  bool ended_ = false;                   // some call was cancelled or ran its last time
  std::vector<std::size_t> dueScratch_;  // reused each frame
  std::vector<std::unique_ptr<Running>> sequences_;
  std::uint64_t nextSequenceId_ = 1;
};

}  // namespace engine
