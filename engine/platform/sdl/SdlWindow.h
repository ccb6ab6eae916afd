#pragma once
// The game's window: SDL2 with an OpenGL 3.3 core context, resizable, HiDPI aware (the drawable
// may have more pixels than the window has points), fullscreen on the desktop's resolution.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Result.h"

struct SDL_Window;

namespace engine {

struct WindowOptions;

class SdlWindow {
 public:
  // Fails when there is no display or no GL 3.3 core context.
  static Result<std::unique_ptr<SdlWindow>> Open(const WindowOptions& options);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  glm::ivec2 DrawableSize() const;  // pixels
  glm::ivec2 WindowSize() const;    // points, as mouse events report them
  // Window points to drawable pixels.
  glm::vec2 PointsToPixels(glm::vec2 points) const;

  bool Fullscreen() const;
  void SetFullscreen(bool fullscreen);
  // false when the driver refuses the interval.
  bool SetVsync(bool on);
  bool Vsync() const { return vsync_; }
  // The display's refresh rate in Hz; 0 when it does not say.
  int RefreshRate() const;
  // Fails when the graphics driver cannot draw a frame of `pixels` (the context's largest
  // viewport and render buffer), saying so without the driver's figures.
  Status CheckDriverLimits(glm::ivec2 pixels) const;
  void Swap();
  SDL_Window* Handle() const { return window_; }

 private:
  SdlWindow() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool vsync_ = false;
};

}  // namespace engine
