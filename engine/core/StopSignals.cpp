#include "engine/core/StopSignals.h"

#include <atomic>

#include "engine/core/World.h"

namespace engine {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Read by the handler: a world pointer and a lock-free flag, nothing that could be half written.
std::atomic<World*> target{nullptr};
std::atomic<int> received{0};
static_assert(std::atomic<World*>::is_always_lock_free && std::atomic<int>::is_always_lock_free);

void OnStopSignal(int signal) {
  if (received.exchange(signal) != 0) {
    // Asked twice: the default end, at once.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    return;
  }
  if (World* world = target.load()) world->Quit();
}

}  // namespace

QuitOnStopSignals::QuitOnStopSignals(World& world) {
  received = 0;
  target = &world;
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;  // other threads' system calls go on undisturbed
  for (int i = 0; i < 3; ++i) {
    sigaction(kSignals[i], nullptr, &previous_[i]);
    // A signal the process was started with ignored (nohup, a background job) stays ignored.
    if (previous_[i].sa_handler != SIG_IGN) sigaction(kSignals[i], &action, nullptr);
  }
}

QuitOnStopSignals::~QuitOnStopSignals() {
  for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &previous_[i], nullptr);
  target = nullptr;
}

int QuitOnStopSignals::Received() { return received.load(); }

}  // namespace engine
