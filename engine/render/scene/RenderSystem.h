#pragma once
// Draws the world each frame: every enabled camera (those drawing into textures first, then by
// depth) over every enabled mesh renderer, then the UI through the kept layer
// (draw2d/UiLayer.h). Exists only where there is a GL context; headless runs simply have no
// RenderSystem.
//
// A frame's order: the frame before is finished and shown (present); the UI is painted and
// its changes found, and new pictures and glyphs uploaded, while the GPU is idle (an upload
// of something the GPU still reads would wait for it); the 3D views are drawn and handed to
// the GPU; the window is composed over them.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Result.h"
#include "engine/core/System.h"
#include "engine/render/Renderer.h"
#include "engine/render/draw2d/UiLayer.h"
#include "engine/render/frame/QualityLadder.h"
#include "engine/render/frame/RenderScale.h"
#include "engine/render/scene/Environment.h"
#include "engine/render/scene/MeshDraws.h"
#include "engine/render/text/GlyphAtlas.h"
#include "engine/render/ui/UiPainter.h"

namespace engine {

class RenderSystem : public System {
 public:
  RenderSystem();
  ~RenderSystem() override;

  // Needs the GL context current; fails when the renderer cannot start. May be called again
  // after Shutdown, with a new context.
  Status Init();
  // Lets go of every GL object while the context still exists; draws nothing until Init.
  void Shutdown();
  int Order() const override { return 100; }
  // Draws the frame, unless `drawsEachFrame` is off.
  void Render(World& world) override;
  // Draws the world now (a world stepped several frames at a time, then drawn once).
  void Draw(World& world);
  bool drawsEachFrame = true;

  void SetWindowPixels(glm::ivec2 pixels) { window_ = pixels; }
  // Shows the previous frame; called just before this frame's drawing starts, so a software
  // rasterizer finishes the last frame while the game updates this one.
  std::function<void()> present;

  glm::ivec2 WindowPixels() const { return window_; }
  // The scale the window's 3D views are drawn at (frame/RenderScale.h); the windowed loop hands
  // it each frame's time.
  RenderScale renderScale;
  // How well the 3D views are drawn (shadows, anti-aliasing, sharpening): the steps the game
  // offers and the one drawn; the windowed loop hands it each frame's time.
  QualityLadder quality;
  // Used when the scene has no SceneLighting.
  Environment defaultEnvironment;
  // The window's colour where no camera draws.
  glm::vec4 clearColor{0.08f, 0.08f, 0.1f, 1.0f};
  // Off: where no camera draws the window keeps what is there (a world drawn over a frame that
  // another renderer drew first).
  bool clearWindow = true;

  // Only between Init and Shutdown.
  Renderer& GetRenderer() { return *renderer_; }
  // The UI's layer as planned for the frame drawn last.
  const UiLayer& Layer() const { return layer_; }
  // The texture of a sprite name (uploaded or refreshed as needed), or of a camera target.
  SpriteTexture Sprite(World& world, std::string_view name);

 private:
  struct Uploaded {
    TextureId texture = 0;
    std::uint64_t version = 0;
    bool live = false;
  };
  RenderTargetId TargetFor(const std::string& name, glm::ivec2 size);

  void PaintUi(World& world);

  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<GlyphAtlas> atlas_;
  UiPainter painter_;
  Draw2D ui_;
  UiLayer layer_;
  double uploadSeconds_ = 0.0;  // of sprites, this frame
  glm::ivec2 window_{1280, 720};
  std::map<std::string, Uploaded, std::less<>> sprites_;
  struct NamedTarget {
    RenderTargetId id = 0;
    glm::ivec2 size{0};
  };
  std::map<std::string, NamedTarget, std::less<>> targets_;
  std::map<std::string, bool, std::less<>> missingLogged_;
  std::vector<glm::vec3> eyes_;
  std::vector<MeshDraw> draws_;  // kept from frame to frame, so a steady scene allocates nothing
};

}  // namespace engine
