#pragma once
// Timed sequences as C++20 coroutines:
//
//   engine::Sequence Blink() {
//     co_await engine::WaitSeconds{0.5f};
//     co_await engine::NextFrame{};
//     co_await engine::WaitUntil{[this] { return ready; }};
//     co_await OtherSequence();   // runs another sequence to its end
//   }
//
// A sequence is started on a component (Component::StartSequence); the world's scheduler
// resumes it when its wait is over. Waits are in game time; a sequence never resumes twice in one frame.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

namespace engine {

class Scheduler;

struct SequenceWait {
  enum class Kind { None, Seconds, Frame, Condition };
  Kind kind = Kind::None;
  double until = 0.0;
  std::uint64_t frame = 0;  // frame in which the sequence suspended
  std::function<bool()> condition;
};

class Sequence {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle self) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    Scheduler* scheduler = nullptr;
    SequenceWait wait;
    Handle child;   // the sequence this one is waiting on
    Handle parent;  // the sequence waiting on this one
    bool failed = false;

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Sequence() = default;
  explicit Sequence(Handle handle) : handle_(handle) {}
  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { Reset(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a sequence runs it inside the awaiting one until it ends.
  struct Awaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() const& noexcept { return Awaiter{handle_}; }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Resume once this many seconds of game time have passed (zero: on the next frame).
struct WaitSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle self) const;
  void await_resume() const noexcept {}
};

// Resume on the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle self) const;
  void await_resume() const noexcept {}
};

// Resume on the first later frame in which the condition holds.
//
// GCC 12 destroys the temporaries of a co_await expression twice. The condition is therefore
// moved out of the awaiter when the sequence suspends (an empty awaiter is harmless to destroy
// again), and a condition written in place must not own anything: capture `this` or plain
// values, or give an owning lambda a name first (auto ready = [load] {...}; co_await
// WaitUntil{ready};).
class WaitUntil {
 public:
  template <class F>
  requires std::is_invocable_r_v<bool, F&> WaitUntil(F&& condition)
      : condition_(std::forward<F>(condition)) {  // NOLINT: reads as a wait
    static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
                  "name a condition that owns resources before awaiting it (see WaitUntil)");
  }
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle self);
  void await_resume() const noexcept {}

 private:
  std::function<bool()> condition_;
};

// Identifies a started sequence; 0 is none.
struct SequenceHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const SequenceHandle&) const = default;
};

}  // namespace engine
