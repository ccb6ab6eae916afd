/*
 * Plays a recording in a window by keeping two worlds apart: the host world with the bar, and the
 * replay's world inside ReplayRun. FrameStep turns elapsed window time into whole tape frames, and
 * Render draws the replay through a renderer added to the replay's world. Jumping back discards
 * the run, has Begin build a new one and plays it up to the wanted frame. The renderer pointer
 * leads into the replay's world, so it must be shut down and cleared before that world is
 * destroyed.
 */
#include "game/replay/ReplayViewer.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/RunWindowed.h"
#include "engine/render/image/SpriteRecipes.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/RenderSystem.h"
#include "engine/vehicle/VehicleController.h"
#include "game/city/Taxi.h"
#include "game/core/Constants.h"
#include "game/replay/PlaybackBar.h"
#include "game/replay/ReplayRun.h"

namespace game {
namespace {

// Replay frames played at most in one window frame (x8 at 60 frames a second and more).
constexpr int kMostFramesPerStep = 16;

// Cameras that draw to a texture or to part of the window are passed over; nullptr when no other
// is found.
engine::Camera* MainCamera(engine::World& world) {
  for (engine::Camera* camera : world.FindObjectsOfType<engine::Camera>()) {
    if (camera->targetTexture.empty() && camera->viewport == glm::vec4(0.0f, 0.0f, 1.0f, 1.0f)) return camera;
  }
  return nullptr;
}

// An up vector nearly parallel to the view direction gives no usable rotation, so +z takes over
// close to the vertical. The overhead view over a level taxi stays below the limit: 55 down and 12
// along give a y of about -0.977. The two points must differ, as a zero vector cannot be
// normalized.
glm::quat LookingAt(glm::vec3 from, glm::vec3 to) {
  const glm::vec3 forward = glm::normalize(to - from);
  const glm::vec3 up = std::fabs(forward.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
  // The camera looks along its +z (the engine's left-handed view).
  return glm::quatLookAtLH(forward, up);
}

}  // namespace

ReplayViewer::ReplayViewer(std::shared_ptr<const LevelRecording> recording)
    : recording_(std::move(recording)), total_(recording_->Seconds()) {}

ReplayViewer::~ReplayViewer() = default;

void ReplayViewer::ReleaseGraphics() {
  if (renderer_ != nullptr) renderer_->Shutdown();
  renderer_ = nullptr;
  drawnWorld_ = nullptr;
}

engine::Status ReplayViewer::Begin() {
  // The renderer goes with the replay's world; its GL objects first.
  if (renderer_ != nullptr) renderer_->Shutdown();
  renderer_ = nullptr;
  drawnWorld_ = nullptr;
  // The old run has to be gone before Start, which refuses while one is alive. If Start then
  // fails, run_ stays empty and Finished() reports true. Speed, view and pause carry over.
  run_.reset();
  engine::Result<std::unique_ptr<ReplayRun>> run = ReplayRun::Start(recording_);
  if (!run) return run.TakeFailure();
  run_ = std::move(*run);
  owed_ = 0.0;
  return engine::Ok();
}

engine::World* ReplayViewer::Replayed() const { return run_ ? &run_->World() : nullptr; }
double ReplayViewer::Seconds() const { return run_ ? run_->Seconds() : 0.0; }
bool ReplayViewer::Finished() const { return !run_ || run_->Done(); }

void ReplayViewer::StepFrame() {
  if (run_ && paused_) run_->Step();
}

void ReplayViewer::Faster() { speed_ = std::min(speed_ + 1, kSpeeds.size() - 1); }
// speed_ is unsigned, so taking one from 0 would wrap to a huge index.
void ReplayViewer::Slower() { speed_ = speed_ == 0 ? 0 : speed_ - 1; }

// The 4 is the number of views and has to grow with the enum.
void ReplayViewer::NextView() { view_ = static_cast<View>((static_cast<int>(view_) + 1) % 4); }

const char* ReplayViewer::ViewName(View view) {
  switch (view) {
    case View::Chase: return "Chase";
    case View::Hood: return "Hood";
    case View::Orbit: return "Orbit";
    case View::Overhead: return "Overhead";
  }
  return "Chase";
}

void ReplayViewer::JumpBack(double seconds) {
  if (!run_) return;
  const double target = std::max(0.0, run_->Seconds() - seconds);
  // The frame whose end is nearest the target, counted on the recorded steps.
  const engine::InputTape& tape = recording_->tape;
  // Counts the whole frames that fit before the target: with steps of 0.5 s and a target of 1.2 s,
  // two fit and frame is 2. The tiny allowance keeps rounding in the sum from losing a frame that
  // ends right on the target.
  std::size_t frame = 0;
  for (double at = 0.0; frame < tape.Frames() && at + tape.deltas[frame] <= target + 1e-9; ++frame)
    at += tape.deltas[frame];
  if (engine::Status started = Begin(); !started) {
    engine::log::Error("replay: ", started.Error());
    return;
  }
  run_->PlayTo(std::max<std::size_t>(frame, 1));  // the level's first frame at least: its objects started
}

void ReplayViewer::Advance(double seconds) {
  if (!run_ || paused_ || run_->Done()) {
    // Time owed is dropped while paused or at the end, so resuming does not start with a burst of
    // frames.
    owed_ = 0.0;
    return;
  }
  // The cap of half a replay second means that after a long stall the replay falls behind instead
  // of racing to catch up. A window frame of 1/60 s at x8 owes about 0.133 s, or eight tape frames
  // of 1/60 s.
  owed_ = std::min(owed_ + seconds * Speed(), 0.5);
  const engine::InputTape& tape = recording_->tape;
  for (int played = 0; played < kMostFramesPerStep && !run_->Done(); ++played) {
    const double next = tape.deltas[run_->Frame()];
    if (owed_ + 1e-9 < next) break;
    owed_ -= next;
    run_->Step();
  }
}

void ReplayViewer::FrameStep(engine::World& host, float dt) {
  Advance(dt);
  // The angle is in radians, so a full turn takes about 18 seconds. It follows the window's time
  // and goes on while the replay is paused.
  orbit_ += dt * 0.35;
  // Stepping the run made the replay's world current; the host's systems need their own back.
  host.MakeCurrent();
}

void ReplayViewer::Render(engine::World& host) {
  engine::RenderSystem* window = host.FindSystem<engine::RenderSystem>();
  if (window == nullptr || !run_) return;
  engine::World& replayed = run_->World();
  // Begin clears drawnWorld_, so a new run is noticed even if its world lands at the old address.
  if (drawnWorld_ != &replayed) {
    // A renderer in the replay's world (as the recorded window had one), which draws only when
    // told; the window's own presents through it and draws the bar over it.
    if (renderer_ != nullptr) renderer_->Shutdown();
    renderer_ = &replayed.AddSystem(std::make_unique<engine::RenderSystem>());
    renderer_->drawsEachFrame = false;
    if (engine::Status ready = renderer_->Init(); !ready) {
      engine::log::Error("replay: ", ready.Error());
      return;
    }
    renderer_->renderScale.Set(1.0f);
    // Only the first renderer finds the window's present function here. After a jump back the
    // window's is already empty, and the copy kept in present_ serves the new renderer.
    if (window->present) present_ = std::move(window->present);
    window->present = nullptr;
    // The window must not clear, or its own drawing would wipe out the replay beneath the bar.
    window->clearWindow = false;
    renderer_->present = present_;
    drawnWorld_ = &replayed;
  }
  renderer_->SetWindowPixels(window->WindowPixels());

  // The chosen camera, for this drawing only: the camera object goes back where the game put it.
  engine::Camera* camera = MainCamera(replayed);
  const engine::Object* taxi = replayed.FindWithTag(Velmora::Constants::Player);
  engine::Transform* moved = nullptr;
  glm::vec3 keptPosition{0.0f};
  glm::quat keptRotation{1.0f, 0.0f, 0.0f, 0.0f};
  if (camera != nullptr && taxi != nullptr && view_ != View::Chase) {
    moved = &camera->GetObject().transform;
    // The local values are kept, not the world ones, so that writing them back restores the
    // transform exactly even under a parent. The next tape frame must find the camera where the
    // game left it.
    keptPosition = moved->localPosition;
    keptRotation = moved->localRotation;
    const glm::vec3 at = taxi->transform.Position();
    const glm::quat heading = taxi->transform.Rotation();
    const glm::vec3 forward = heading * glm::vec3(0.0f, 0.0f, 1.0f);
    switch (view_) {
      case View::Hood: {
        const auto* car = taxi->GetComponent<engine::VehicleController>();
        // The hood position is in the taxi's own axes, so the heading turns it. A taxi without a
        // VehicleController uses the default car model's.
        const glm::vec3 hood = car != nullptr ? car->model.hoodPosition : engine::CarModel{}.hoodPosition;
        const glm::vec3 eye = at + heading * (hood + glm::vec3(0.0f, 0.55f, 0.0f));
        moved->SetPositionAndRotation(eye, LookingAt(eye, eye + forward * 10.0f - glm::vec3(0.0f, 0.6f, 0.0f)));
        break;
      }
      case View::Orbit: {
        // A circle of radius 11 in world axes: the camera follows the taxi's position but not its
        // turning.
        const glm::vec3 eye = at + glm::vec3(std::sin(orbit_) * 11.0f, 4.5f, std::cos(orbit_) * 11.0f);
        moved->SetPositionAndRotation(eye, LookingAt(eye, at + glm::vec3(0.0f, 0.8f, 0.0f)));
        break;
      }
      case View::Overhead: {
        const glm::vec3 eye = at + glm::vec3(0.0f, 55.0f, 0.0f) - forward * 12.0f;
        moved->SetPositionAndRotation(eye, LookingAt(eye, at));
        break;
      }
      case View::Chase: break;
    }
  }
  // The pictures the replay's UI and meshes ask for (painted in its frames, which may not have
  // run since the renderer came).
  engine::SpriteRecipes::Of(replayed).Render(replayed);
  renderer_->Draw(replayed);
  if (moved != nullptr) {
    moved->localPosition = keptPosition;
    moved->localRotation = keptRotation;
  }
  host.MakeCurrent();
}

int RunReplayWindow(std::shared_ptr<const LevelRecording> recording, const engine::WindowOptions& window,
                    std::ostream& err) {
  auto viewer = std::make_unique<ReplayViewer>(recording);
  if (engine::Status started = viewer->Begin(); !started) {
    err << "taxishift: " << started.Error() << "\n";
    return 1;
  }
  engine::World host;
  ReplayViewer& playing = host.AddSystem(std::move(viewer));
  BuildPlaybackBar(host, playing);
  host.MakeCurrent();
  // The host owns the viewer and is destroyed only after RunWindowed returns, so the GL objects
  // are let go in the callback, before that.
  return engine::RunWindowed(host, window, nullptr, [&playing](engine::World&) { playing.ReleaseGraphics(); });
}

}  // namespace game
