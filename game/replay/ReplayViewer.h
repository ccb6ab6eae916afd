#pragma once
// `taxishift --replay FILE`: a recording played back in a window under a playback bar. The
// window runs a small world of its own (the bar); the replay's world (ReplayRun) is stepped by
// the viewer at the chosen speed on the wall clock and drawn under the bar with the chosen
// camera. Nothing of the viewer enters the replay's world: its frames are the recorded ones,
// its input only the tape's, and the camera is moved for the drawing alone.
//
// The bar: pause (Space), a frame on (Right, while paused), 10 s back (Left: re-simulated from
// the start), slower and faster (- and +: x0.25 to x8), the camera (C: chase, hood, orbit,
// overhead), close (Escape).
#include <array>
#include <functional>
#include <filesystem>
#include <iosfwd>
#include <memory>

#include "engine/core/Result.h"
#include "engine/core/System.h"
#include "engine/platform/WindowOptions.h"
#include "game/replay/LevelRecording.h"

namespace engine {
class RenderSystem;
class World;
}  // namespace engine

namespace game {

class ReplayRun;

class ReplayViewer final : public engine::System {
 public:
  enum class View { Chase, Hood, Orbit, Overhead };
  static constexpr std::array<double, 6> kSpeeds = {0.25, 0.5, 1.0, 2.0, 4.0, 8.0};
  static constexpr double kJumpBack = 10.0;

  explicit ReplayViewer(std::shared_ptr<const LevelRecording> recording);
  ~ReplayViewer() override;

  // Takes the replay to the level's start; a failure names why it cannot.
  engine::Status Begin();

  void TogglePause() { paused_ = !paused_; }
  // One frame on, when paused.
  void StepFrame();
  void Faster();
  void Slower();
  // Back by `seconds` of the recording (re-simulated from the start, headless).
  void JumpBack(double seconds = kJumpBack);
  void NextView();

  bool Paused() const { return paused_; }
  double Speed() const { return kSpeeds[speed_]; }
  View CurrentView() const { return view_; }
  double Seconds() const;
  double TotalSeconds() const { return total_; }
  bool Finished() const;
  const LevelRecording& Recording() const { return *recording_; }
  // The replay's world (nullptr before Begin).
  engine::World* Replayed() const;

  // Before the window's own drawing (the bar), so the replay is drawn under it.
  int Order() const override { return 50; }
  void FrameStep(engine::World& host, float dt) override;
  void Render(engine::World& host) override;
  // Lets go of the GL objects the replay was drawn with (the window is closing).
  void ReleaseGraphics();

  static const char* ViewName(View view);

 private:
  // Plays replay frames on the wall clock at the chosen speed.
  void Advance(double seconds);

  std::shared_ptr<const LevelRecording> recording_;
  std::unique_ptr<ReplayRun> run_;
  engine::RenderSystem* renderer_ = nullptr;   // in the replay's world
  const engine::World* drawnWorld_ = nullptr;  // the world renderer_ belongs to
  std::function<void()> present_;              // the window's, taken from its renderer
  bool paused_ = false;
  std::size_t speed_ = 2;  // x1
  View view_ = View::Chase;
  double owed_ = 0.0;  // replay seconds due and not yet played
  double total_ = 0.0;
  double orbit_ = 0.0;  // the orbit camera's angle
};

// Opens the window and plays; the exit status of the window's run (1 when the replay cannot
// start, with a line on `err`).
int RunReplayWindow(std::shared_ptr<const LevelRecording> recording, const engine::WindowOptions& window,
                    std::ostream& err);

}  // namespace game
