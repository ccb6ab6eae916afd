/*
 * Opens one SDL window with its OpenGL context and answers questions about its size, mode, vsync
 * and driver limits. Open builds the object in steps and the destructor undoes the steps that were
 * reached, so a failure half way needs no clean-up of its own. The size queries ask SDL afresh at
 * each call, so a resize shows up without stored state; the vsync flag is the exception,
 * remembered from the last SetVsync.
 */
#include "engine/platform/sdl/SdlWindow.h"

#include <SDL.h>
#include <algorithm>
#include <epoxy/gl.h>

#include "engine/core/Log.h"
#include "engine/device/Application.h"
#include "engine/platform/WindowOptions.h"

namespace engine {

Result<std::unique_ptr<SdlWindow>> SdlWindow::Open(const WindowOptions& options) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    return Fail(std::string("cannot open a window: ") + SDL_GetError());
  }
  // SDL reads these attributes when the window and the context are created, so they have to be set
  // before SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

  // From here on the object owns what has been opened: a failing return below destroys it, which
  // takes down the context, the window and the subsystems started above.
  std::unique_ptr<SdlWindow> window(new SdlWindow());
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  const std::string title = options.title.empty() ? Application::Info().title : options.title;
  window->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.size.x,
                                     options.size.y, flags);
  if (window->window_ == nullptr) {
    return Fail("cannot open a window of " + std::to_string(options.size.x) + "x" + std::to_string(options.size.y) +
                ": " + SDL_GetError());
  }
  window->context_ = SDL_GL_CreateContext(window->window_);
  if (window->context_ == nullptr) {
    return Fail(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
  }
  SDL_GL_MakeCurrent(window->window_, window->context_);
  // Epoxy gives the version as ten times the major plus the minor: 4.1 reads 41 and passes, 2.1
  // reads 21 and fails.
  if (epoxy_gl_version() < 33) {
    return Fail("OpenGL 3.3 is needed; the driver offers " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10));
  }
  if (!window->SetVsync(options.vsync) && options.vsync) log::Warn("the driver does not offer vsync");
  log::Info("window ", options.size.x, "x", options.size.y, ", drawable ", window->DrawableSize().x, "x",
            window->DrawableSize().y, ", ", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return window;
}

SdlWindow::~SdlWindow() {
  if (context_ != nullptr) SDL_GL_DeleteContext(context_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

glm::ivec2 SdlWindow::DrawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

glm::ivec2 SdlWindow::WindowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

glm::vec2 SdlWindow::PointsToPixels(glm::vec2 points) const {
  // A side of 0 counts as 1, so the division holds. With 800 points and 1600 pixels the factor is
  // 2, and point 100 becomes pixel 200.
  const glm::vec2 window(glm::max(WindowSize(), glm::ivec2(1)));
  return points * (glm::vec2(DrawableSize()) / window);
}

bool SdlWindow::Fullscreen() const {
  return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void SdlWindow::SetFullscreen(bool fullscreen) {
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    log::Warn("cannot switch fullscreen: ", SDL_GetError());
  }
}

bool SdlWindow::SetVsync(bool on) {
  const bool ok = SDL_GL_SetSwapInterval(on ? 1 : 0) == 0;
  // A refused interval is remembered as no vsync, whichever was asked for.
  vsync_ = ok ? on : false;
  return ok;
}

void SdlWindow::Swap() { SDL_GL_SwapWindow(window_); }

int SdlWindow::RefreshRate() const {
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

Status SdlWindow::CheckDriverLimits(glm::ivec2 pixels) const {
  GLint viewport[2] = {0, 0};
  GLint renderbuffer = 0;
  GLint texture = 0;
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &texture);
  // A frame has to fit all three limits, so the smallest counts: 16384, 8192 and 16384 give 8192.
  // A limit read as 0 counts as unknown and lets the size pass.
  const int widest = std::min({viewport[0], renderbuffer, texture});
  const int tallest = std::min({viewport[1], renderbuffer, texture});
  if (widest > 0 && tallest > 0 && (pixels.x > widest || pixels.y > tallest)) {
    return Fail("window size " + std::to_string(pixels.x) + "x" + std::to_string(pixels.y) +
                " is more than this graphics driver can draw; choose a smaller --window");
  }
  return Ok();
}

}  // namespace engine
