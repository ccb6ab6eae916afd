#pragma once
// The result of an asynchronous operation: pending until the operation ends completed (with a
// value), faulted (with an error text) or canceled. Continuations attached with ContinueWith
// run on the thread that ends the task (at once when it has already ended);
// ContinueWithOnMainThread hands them to a main-thread queue instead.
//
// As is usual for such tasks, IsCompleted() is true for every ended task, whatever the end;
// IsFaulted() and IsCanceled() tell the unhappy ends apart.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/services/common/MainThreadQueue.h"

namespace engine {

enum class TaskStatus { Pending, Completed, Faulted, Canceled };

template <class T = void>
class Task {
 public:
  using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
  using Continuation = std::function<void(const Task&)>;

  // A pending task; end it with Complete, Fault or Cancel.
  Task() : state_(std::make_shared<State>()) {}

  static Task FromValue(Value value = {}) {
    Task task;
    task.Complete(std::move(value));
    return task;
  }
  static Task FromError(std::string error) {
    Task task;
    task.Fault(std::move(error));
    return task;
  }

  // Ending a task more than once keeps the first end.
  void Complete(Value value = {}) const { End(TaskStatus::Completed, std::move(value), {}); }
  void Fault(std::string error) const { End(TaskStatus::Faulted, std::nullopt, std::move(error)); }
  void Cancel() const { End(TaskStatus::Canceled, std::nullopt, "canceled"); }

  TaskStatus Status() const {
    std::lock_guard lock(state_->mutex);
    return state_->status;
  }
  bool IsCompleted() const { return Status() != TaskStatus::Pending; }
  bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
  bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
  bool IsCompletedSuccessfully() const { return Status() == TaskStatus::Completed; }

  // The value of a successfully completed task; empty otherwise.
  std::optional<Value> Result() const {
    std::lock_guard lock(state_->mutex);
    return state_->value;
  }
  std::string Error() const {
    std::lock_guard lock(state_->mutex);
    return state_->error;
  }

  void ContinueWith(Continuation continuation) const {
    {
      std::lock_guard lock(state_->mutex);
      if (state_->status == TaskStatus::Pending) {
        state_->continuations.push_back(std::move(continuation));
        return;
      }
    }
    continuation(*this);
  }

  void ContinueWithOnMainThread(MainThreadQueue& queue, Continuation continuation) const {
    ContinueWith([&queue, continuation = std::move(continuation)](const Task& task) {
      queue.Post([continuation, task] { continuation(task); });
    });
  }

  // Blocks until the task has ended or the timeout passed; true when it has ended. For tools
  // and tests, never for the frame loop.
  template <class Duration>
  bool WaitFor(Duration timeout) const {
    std::unique_lock lock(state_->mutex);
    return state_->ended.wait_for(lock, timeout, [&] { return state_->status != TaskStatus::Pending; });
  }

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable ended;
    TaskStatus status = TaskStatus::Pending;
    std::optional<Value> value;
    std::string error;
    std::vector<Continuation> continuations;
  };

  void End(TaskStatus status, std::optional<Value> value, std::string error) const {
    std::vector<Continuation> continuations;
    {
      std::lock_guard lock(state_->mutex);
      if (state_->status != TaskStatus::Pending) return;
      state_->status = status;
      state_->value = std::move(value);
      state_->error = std::move(error);
      continuations.swap(state_->continuations);
    }
    state_->ended.notify_all();
    for (Continuation& continuation : continuations) continuation(*this);
  }

  std::shared_ptr<State> state_;
};

}  // namespace engine
