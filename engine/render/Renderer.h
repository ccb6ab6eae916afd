#pragma once
// The OpenGL 3.3 core renderer. Each frame the scene's meshes are submitted as plain records
// (mesh, model matrix, colour, texture); every camera view then has them culled and batched on
// the CPU (frame/InstanceBatcher) and draws the batches, one instanced draw each: first, when
// the quality asks for sun shadows, the casters into a shadow map fitted to the view
// (frame/ShadowFit), then the view lit and shadowed, the ground lights and (without a map) blob
// shadows on the ground (frame/GroundDecals), the sky, and what is see-through. The 2D layer is
// drawn last, over the window. Needs a current GL context on the calling thread; every GL
// object it makes is owned by a handle (gl/GlObjects.h) and goes with the renderer.
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Result.h"
#include "engine/render/RenderIds.h"
#include "engine/render/camera/CameraView.h"
#include "engine/render/draw2d/Draw2D.h"
#include "engine/render/frame/RenderQuality.h"
#include "engine/render/image/Image.h"
#include "engine/render/mesh/MeshData.h"
#include "engine/render/scene/Environment.h"

namespace engine {

class FrameProfile;
class GlyphAtlas;
class UiLayer;

struct RenderStats {
  int submitted = 0;
  int drawn = 0;  // instances that passed culling, over all views
  int culled = 0;
  int drawCalls = 0;        // of the 3D views
  int shadowDrawCalls = 0;  // of those, into the shadow map
  int groundLights = 0;     // pools of light drawn on the ground
  int blobShadows = 0;      // blobs of shadow drawn under things
  int views = 0;
  double cullSeconds = 0.0;      // CPU time culling and batching, over all views
  std::int64_t viewPixels = 0;   // pixels the views covered
  int uiDrawCalls = 0;           // the UI, the kept layer and the scaling pass
  std::int64_t uiPixels = 0;     // pixels those draw calls covered
  std::int64_t uploadBytes = 0;  // textures and UI vertices handed over
};

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Compiles the programs and makes the shared buffers.
  Status Init();

  // --- per frame --------------------------------------------------------------------------
  // Views of the window are drawn at this share of its pixels per side (0.5 to 1) into a
  // target of their own, which ComposeWindow scales up onto the window; below 1 the window
  // shows the views one frame late (see ComposeWindow).
  void SetSceneScale(float scale);
  // How well the views are drawn from the next view on: shadows, anti-aliasing, sharpening.
  void SetQuality(const RenderQuality& quality);
  const RenderQuality& Quality() const;
  // Whether the window's views are drawn multisampled (the quality asks for it and the driver
  // gives it); otherwise an edge filter smooths them, if the quality asks for one.
  bool Multisampled() const;
  // Whether the window's views are drawn into a target of their own and copied to the window
  // even at full scale (multisampled, or edge-filtered as they are copied).
  bool ViewsCopied() const;
  float SceneScale() const;
  void BeginFrame(glm::ivec2 windowPixels);
  // Clears the whole window (colour and depth), for where no view covers it.
  void ClearWindow(glm::vec4 color);
  // `emission`: the share of its colour the mesh gives off (see Material).
  void Submit(const MeshRef& mesh, const glm::mat4& model, glm::vec4 color = glm::vec4(1.0f), TextureId texture = 0,
              float emission = 0.0f);
  void RenderView(const CameraView& camera, const Environment& environment);
  // After the last view: hands the views to the GPU (a software rasterizer starts on them
  // while the CPU goes on) and marks where they end, for FinishFrame.
  void EndViews();

  // Uploads the glyphs the atlas gained since the last upload.
  void UploadAtlas(GlyphAtlas& atlas);
  // Hands the vertices of the UI as the layer planned it to the GPU (nothing when they are
  // those of the frame before).
  void UploadUi(const UiLayer& layer);
  // Draws the window over the views: the views drawn at a lower scale scaled up where the
  // kept layer does not cover them; the layer where the UI did not change (over the scaled
  // views in the same pass); the UI's live and settling quads; then redraws the settling
  // regions of the layer for the frames to come. The scaled views shown are those of the frame
  // before, which are finished: reading this frame's would make the CPU wait for a software
  // rasterizer to finish them, instead of laying out the UI and the next frame meanwhile.
  // Parts of the profile (blit, composite) get the CPU time spent.
  void ComposeWindow(const UiLayer& layer, FrameProfile* profile);
  // Waits until the GPU has finished the frame drawn last: the views, the scaling pass, then
  // the UI, each wait booked in its part of the profile (view, blit, composite).
  void FinishFrame(FrameProfile* profile);
  // Of the frame FinishFrame waited for: how long the CPU waited for its views, the time the
  // GPU took for them from EndViews (at most; exact when there was a wait), and how long the
  // CPU then waited for the scaling pass and for the UI composite.
  struct FrameTiming {
    double viewWait = 0.0;
    double viewRaster = 0.0;
    double blitWait = 0.0;
    double compositeWait = 0.0;
    bool windowView = false;  // a 3D view was drawn into the window (not only into textures)
  };
  const FrameTiming& LastFrameTiming() const;
  // Forgets the submissions; releases GPU copies of meshes nobody holds any more.
  void EndFrame();
  const RenderStats& Stats() const;
  glm::ivec2 WindowPixels() const;

  // --- resources --------------------------------------------------------------------------
  // With `mipmaps`, a smooth texture is filtered trilinearly and a sharp one reads the nearest
  // texel of the nearest level; without them, linearly or nearest from level 0.
  TextureId CreateTexture(const ImageRgba& image, bool smooth = true, bool repeat = true, bool mipmaps = true);
  // New pixels for level 0 of a texture; of its own size, in place, otherwise made anew. Its
  // mipmaps, if any, are not rebuilt.
  void UpdateTexture(TextureId texture, const ImageRgba& image);
  void DestroyTexture(TextureId texture);
  // The uv rectangle that shows a texture upright (render targets are stored bottom row first).
  glm::vec4 UprightUv(TextureId texture) const;
  glm::ivec2 TextureSize(TextureId texture) const;
  // Whether a texture has no transparent pixel (as last uploaded).
  bool TextureOpaque(TextureId texture) const;
  // Changes whenever the texture's pixels do (uploads, MarkRedrawn).
  std::uint64_t TextureVersion(TextureId texture) const;

  RenderTargetId CreateRenderTarget(glm::ivec2 size);
  void DestroyRenderTarget(RenderTargetId target);
  TextureId TargetTexture(RenderTargetId target) const;
  // A view is drawn into the target this frame: its texture's version changes. Called before
  // the UI that shows it is planned, so the change shows the same frame.
  void MarkRedrawn(RenderTargetId target);

  // The window's pixels as drawn so far this frame (before the swap), top row first.
  ImageRgba ReadWindowPixels() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
