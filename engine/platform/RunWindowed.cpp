#include "engine/platform/RunWindowed.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/FramePacing.h"
#include "engine/platform/diagnostics/FrameStats.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/sdl/SdlAudioBackend.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/scene/RenderSystem.h"

namespace engine {
namespace {

// Removes the window's systems again when the loop ends, while the GL context still exists.
class WindowedSystems {
 public:
  explicit WindowedSystems(World& world) : world_(world) {}
  ~WindowedSystems() {
    if (AudioSystem* audio = world_.FindSystem<AudioSystem>())
      audio->SetBackend(std::make_unique<RecordingAudioBackend>());
  }

 private:
  World& world_;
};

}  // namespace

int RunWindowed(World& world, const WindowOptions& options, const std::function<void(World&)>& start,
                const std::function<void(World&)>& closing) {
  if (const Status usable = CheckWindowOptions(options, false); !usable) {
    log::Error(usable.Error());
    return 1;
  }
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // the game decides how to stop
  Result<std::unique_ptr<SdlWindow>> opened = SdlWindow::Open(options);
  if (!opened) {
    log::Error(opened.Error());
    return 1;
  }
  std::unique_ptr<SdlWindow> window = std::move(*opened);
  // A size the driver cannot draw is a bad option, like one the parser refuses.
  if (Status fits = window->CheckDriverLimits(glm::max(options.size, window->DrawableSize())); !fits) {
    log::Error(fits.Error());
    return 2;
  }
  RenderSystem* existing = world.FindSystem<RenderSystem>();
  RenderSystem& renderSystem = existing ? *existing : world.AddSystem(std::make_unique<RenderSystem>());
  if (Status started = renderSystem.Init(); !started) {
    log::Error(started.Error());
    return 1;
  }
  renderSystem.SetWindowPixels(window->DrawableSize());
  // The render scale given on the command line becomes the player's setting.
  KeyValueStore& store = world.Store();
  if (options.renderScaleGiven) store.SetInt(kRenderScaleKey, RenderScale::ToPercent(options.renderScale));
  renderSystem.renderScale.Set(RenderScale::FromPercent(store.GetInt(kRenderScaleKey, 0)));
  InputSystem& input = InputSystem::Of(world);
  SdlInput sdlInput(input, *window);
  WindowedSystems cleanup(world);
  auto ownedAudio = std::make_unique<SdlAudioBackend>();
  SdlAudioBackend& audio = *ownedAudio;
  world.GetSystem<AudioSystem>().SetBackend(std::move(ownedAudio));
  world.SetClock(std::make_unique<WallClock>());

  world.Profile().keepHistory = options.frameStats;
  if (start) start(world);
  const double startTime = world.Time();
  const double shotAt = startTime + options.screenshotAfter;
  FrameStats stats;
  int status = 0;
  bool firstFrame = true;
  bool drawn = false;  // a frame waits in the back buffer
  auto last = std::chrono::steady_clock::now();
  double paced = 0.0;  // seconds slept by the frame cap since the last shown frame
  auto present = [&] {
    if (!drawn) return;
    window->Swap();
    drawn = false;
    const auto now = std::chrono::steady_clock::now();
    if (firstFrame) {
      stats.SetFirstFrame(SecondsSinceProcessStart());
      firstFrame = false;
    } else {
      const double seconds = std::chrono::duration<double>(now - last).count();
      // The render scale follows what a frame costs, not the time the frame cap slept, what
      // the 3D view costs it, and how much of the window the UI covers.
      const Renderer::FrameTiming& gpu = renderSystem.GetRenderer().LastFrameTiming();
      stats.AddFrame(seconds, gpu.windowView);
      renderSystem.renderScale.lowest = renderSystem.quality.LowestScale();
      renderSystem.renderScale.copiedAtFullScale = renderSystem.GetRenderer().ViewsCopied();
      renderSystem.renderScale.AddFrame(seconds - paced,
                                        RenderScale::Gpu{gpu.viewWait, gpu.viewRaster, gpu.blitWait, gpu.compositeWait},
                                        renderSystem.Layer().TileCounts().Cover());
      // A fixed render scale counts as down to its floor: only the quality can give way.
      renderSystem.quality.targetFps = renderSystem.renderScale.targetFps;
      renderSystem.quality.AddFrame(seconds - paced, renderSystem.renderScale.Automatic()
                                                         ? renderSystem.renderScale.Value()
                                                         : QualityLadder::kLowestScale);
    }
    paced = 0.0;
    last = now;
  };
  renderSystem.present = present;

  FramePacer pacer(FrameRateCap(options, window->Vsync(), window->RefreshRate()));
  if (pacer.Rate()) log::Info("frames capped at ", *pacer.Rate(), " a second");
  bool focused = true;
  bool minimised = false;
  bool shotTaken = false;
  BackgroundPause background(options.screenshotPath.empty() && !options.runFor);
  while (!world.QuitRequested()) {
    SDL_Event event;
    // Paused, the loop sleeps in the event wait: a few checks a second, no frames.
    bool have =
        background.Paused() ? SDL_WaitEventTimeout(&event, 1000 / kBackgroundFps) != 0 : SDL_PollEvent(&event) != 0;
    for (; have; have = SDL_PollEvent(&event) != 0) {
      if (event.type == SDL_QUIT) world.Quit();
      if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_F11 && event.key.repeat == 0) {
        window->SetFullscreen(!window->Fullscreen());
      }
      if (event.type == SDL_WINDOWEVENT) {
        switch (event.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST: focused = false; break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: focused = true; break;
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN: minimised = true; break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN: minimised = false; break;
          default: break;
        }
      }
      sdlInput.Handle(event);
    }
    if (background.Update(focused, minimised) && !world.QuitRequested()) {
      const bool pause = background.Paused();
      audio.SetDevicePaused(pause);
      // Game time stands still while paused: the wall clock starts afresh on return.
      if (!pause) world.SetClock(std::make_unique<WallClock>());
      log::Info(pause ? "window in the background: game paused" : "window back: game resumed");
    }
    if (background.Paused()) continue;

    const glm::ivec2 pixels = window->DrawableSize();
    renderSystem.SetWindowPixels(pixels);
    input.SetScreenSize(glm::vec2(pixels));

    world.Tick();  // presents the previous frame, then draws this one
    drawn = true;
    if (options.runFor && world.Time() + 1e-9 >= startTime + *options.runFor) world.Quit();

    if (!options.screenshotPath.empty() && world.Time() + 1e-9 >= shotAt) {
      if (Status saved = WritePng(options.screenshotPath, renderSystem.GetRenderer().ReadWindowPixels()); saved) {
        log::Info("screenshot saved to ", options.screenshotPath);
      } else {
        log::Error(saved.Error());
        status = 1;
      }
      shotTaken = true;
      world.Quit();
    }
    if (const auto wait = pacer.Wait(FramePacer::Clock::now()); wait > FramePacer::Clock::duration::zero()) {
      const auto before = std::chrono::steady_clock::now();
      std::this_thread::sleep_for(wait);
      paced += std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
    }
  }
  if (!options.screenshotPath.empty() && !shotTaken) {
    log::Error("the run ended before the screenshot was due; nothing was saved to ", options.screenshotPath);
    status = 1;
  }
  present();
  renderSystem.present = nullptr;
  if (options.frameStats) std::printf("%s\n", stats.JsonLine(&world.Profile()).c_str());
  std::fflush(stdout);
  // The render system holds GL objects: let them go while the context is still there.
  if (closing) closing(world);
  renderSystem.Shutdown();
  return status;
}

}  // namespace engine
