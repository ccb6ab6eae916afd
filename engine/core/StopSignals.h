#pragma once
// SIGTERM, SIGINT and SIGHUP end a run the way closing its window does: the world is asked to
// quit, its loop ends after the frame under way, and what is pending (the store, the analytics
// queue, the log) is written as at any other end of the run. A second such signal ends the
// process at once, as the signal does by default. A signal that the process was started with
// ignored (nohup ignores SIGHUP) stays ignored.
#include <csignal>

namespace engine {

class World;

class QuitOnStopSignals {
 public:
  // Handles the three signals for `world` for as long as this object lives (one at a time).
  explicit QuitOnStopSignals(World& world);
  ~QuitOnStopSignals();
  QuitOnStopSignals(const QuitOnStopSignals&) = delete;
  QuitOnStopSignals& operator=(const QuitOnStopSignals&) = delete;

  // The signal that asked the world to quit; 0 when none came.
  static int Received();

 private:
  struct sigaction previous_[3] = {};
};

}  // namespace engine
