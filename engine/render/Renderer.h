#pragma once
// The OpenGL 3.3 core renderer. Each frame the scene's meshes are submitted as plain records
// (mesh, model matrix, colour, texture); every camera view then culls them against its frustum
// and draws what is left grouped by mesh and texture, one instanced draw per group. The 2D
// layer is drawn last, over the window. Needs a current GL context on the calling thread.
#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/camera/CameraView.h"
#include "engine/render/draw2d/Draw2D.h"
#include "engine/render/image/Image.h"
#include "engine/render/mesh/MeshData.h"
#include "engine/render/scene/Environment.h"

namespace engine {

class GlyphAtlas;

struct RenderStats {
  int submitted = 0;
  int drawn = 0;      // instances that passed culling, over all views
  int culled = 0;
  int drawCalls = 0;  // 3D and 2D
  int views = 0;
};

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Compiles the programs and makes the shared buffers; false with `error` on failure.
  bool Init(std::string& error);

  // --- per frame --------------------------------------------------------------------------
  void BeginFrame(glm::ivec2 windowPixels);
  void Submit(const MeshRef& mesh, const glm::mat4& model, glm::vec4 color = glm::vec4(1.0f), TextureId texture = 0);
  void RenderView(const CameraView& camera, const Environment& environment);
  void DrawUi(const Draw2D& ui, GlyphAtlas& atlas);
  // Forgets the submissions; releases GPU copies of meshes nobody holds any more.
  void EndFrame();
  const RenderStats& Stats() const;
  glm::ivec2 WindowPixels() const;

  // --- resources --------------------------------------------------------------------------
  TextureId CreateTexture(const ImageRgba& image, bool smooth = true, bool repeat = true);
  void UpdateTexture(TextureId texture, const ImageRgba& image);
  void DestroyTexture(TextureId texture);
  // The uv rectangle that shows a texture upright (render targets are stored bottom row first).
  glm::vec4 UprightUv(TextureId texture) const;
  glm::ivec2 TextureSize(TextureId texture) const;

  RenderTargetId CreateRenderTarget(glm::ivec2 size);
  void DestroyRenderTarget(RenderTargetId target);
  TextureId TargetTexture(RenderTargetId target) const;

  // The window's pixels as drawn so far this frame (before the swap), top row first.
  ImageRgba ReadWindowPixels() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
