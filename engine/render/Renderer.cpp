/*
 * Draws a frame with OpenGL: submitted meshes go into an opaque or a see-through list, each view
 * batches and draws them with shadows, ground decals and sky, and the 2D interface is composed
 * over the result. BeginFrame sizes the surfaces, Submit fills the lists that RenderView reads,
 * and EndViews marks the end of the views. UploadUi must come before ComposeWindow, which draws
 * the ranges it left; FinishFrame waits on the fences these steps set, and EndFrame empties the
 * lists and swaps the scene targets. Textures and render targets are found by id in tables held in
 * Impl.
 */
#include "engine/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/FrameProfile.h"
#include "engine/core/Log.h"
#include "engine/render/draw2d/UiLayer.h"
#include "engine/render/frame/GroundDecals.h"
#include "engine/render/frame/InstanceBatcher.h"
#include "engine/render/frame/ShadowFit.h"
#include "engine/render/frame/SkyGeometry.h"
#include "engine/render/frame/ViewSetup.h"
#include "engine/render/gl/GlObjects.h"
#include "engine/render/gl/MeshCache.h"
#include "engine/render/gl/Programs.h"
#include "engine/render/text/GlyphAtlas.h"

namespace engine {
namespace {

struct Texture {
  gl::Texture name;
  glm::ivec2 size{0};
  bool flipped = false;     // a render target's: stored bottom row first
  glm::vec4 average{1.0f};  // of its pixels, for drawing it plain from afar
  bool opaque = false;
  std::uint64_t version = 0;
};

// Looks at the fourth byte of each pixel (3, 7, 11 and so on) and stops at the first that is not
// 255. An image without pixels is not opaque, so a texture that is allocated without a picture
// does not pass for one.
bool AllOpaque(const ImageRgba& image) {
  if (image.pixels.empty()) return false;
  for (std::size_t i = 3; i < image.pixels.size(); i += 4) {
    if (image.pixels[i] != 255) return false;
  }
  return true;
}

// Index ranges of the UI's upload, each drawn with its own state.
struct UiRange {
  std::uint32_t first = 0, count = 0;  // indices
};

// A fence the CPU waits on before the frame is shown, with the time it was set.
struct Fence {
  GLsync sync = nullptr;
  std::chrono::steady_clock::time_point set;
  void Set() {
    Clear();
    sync = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    set = std::chrono::steady_clock::now();
  }
  // Waits until the GPU has passed it; the seconds waited (0 without a fence).
  double Wait() {
    if (sync == nullptr) return 0.0;
    const auto start = std::chrono::steady_clock::now();
    // The first call asks without waiting and flushes the commands; after that each call waits up
    // to a second (1000000000 ns), again and again while it times out. A failed wait ends the loop
    // as well, since its state is not GL_TIMEOUT_EXPIRED.
    GLenum state = glClientWaitSync(sync, GL_SYNC_FLUSH_COMMANDS_BIT, 0);
    while (state == GL_TIMEOUT_EXPIRED) state = glClientWaitSync(sync, GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000);
    Clear();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  void Clear() {
    if (sync != nullptr) glDeleteSync(sync);
    sync = nullptr;
  }
};

// Sums in double, then divides by 255 times the pixel count: two pixels with red 255 and 0 sum to
// 255, and 255 / (255 * 2) gives 0.5. An empty image counts as white, which leaves a tint
// multiplied by it unchanged.
glm::vec4 AverageColor(const ImageRgba& image) {
  if (image.pixels.empty()) return glm::vec4(1.0f);
  glm::dvec4 sum(0.0);
  for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
    sum += glm::dvec4(image.pixels[i], image.pixels[i + 1], image.pixels[i + 2], image.pixels[i + 3]);
  }
  return glm::vec4(sum / (255.0 * static_cast<double>(image.pixels.size() / 4)));
}

// A framebuffer with its depth buffer and the id of the colour texture it draws into. The texture
// itself lives in the textures table, so it can be drawn by its id like an ordinary one.
struct Target {
  gl::Framebuffer framebuffer;
  gl::Renderbuffer depth;
  TextureId texture = 0;
  glm::ivec2 size{0};
};

}  // namespace

// The renderer's state: GL objects, the tables behind the public ids, the lists of the current
// frame and the pairs of surfaces used in turn. Its methods prepare, stage and draw; the public
// Renderer methods call them in the frame's order, and they count their work in stats.
struct Renderer::Impl {
  ~Impl() {
    // Fence holds a bare GLsync and has no destructor, so pending fences are deleted by hand. The
    // GL context must still be current for that.
    for (Fence* fence : {&viewFence, &blitFence, &uiFence}) fence->Clear();
  }
  gl::MeshProgram meshPrograms[4];  // by textured + 2 * shadowed
  gl::DepthProgram depthProgram;
  gl::DecalProgram decalPrograms[2];  // lights, blobs
  gl::VertexArray decalArray;
  gl::Buffer decalCorners, decalInstances;
  std::vector<GroundDecal> decals;
  // The sun's shadow maps, made when a quality first asks for one, remade when their size
  // changes. Two, used in turn: drawing this view's map into the one the previous view read
  // would make the CPU wait for a software rasterizer to finish that view first.
  gl::Texture shadowMaps[2];
  gl::Framebuffer shadowFramebuffers[2];
  int shadowMapSize = 0;
  int shadowCurrent = 0;
  RenderQuality quality;
  gl::SkyProgram skyProgram;
  gl::UiProgram uiPrograms[3];           // by Draw2D::Mode
  gl::LayerProgram layerPrograms[2][3];  // plain or filtered, by gl::LayerProgram::Mode
  gl::Buffer instanceBuffer;
  gl::VertexArray skyArray, sunArray, uiArray;
  gl::Buffer skyVertices, skyIndices, sunVertices, uiVertices, uiIndices;
  GLsizei skyIndexCount = 0;
  gl::Texture atlasTexture;
  glm::ivec2 atlasSize{0};

  gl::MeshCache meshes;
  std::unordered_map<TextureId, Texture> textures;
  TextureId nextTexture = 1;
  TextureId whiteTexture = 0;
  std::unordered_map<RenderTargetId, Target> targets;
  RenderTargetId nextTarget = 1;

  SubmissionList submissions;
  // Submissions whose colour is not opaque: drawn after the rest, blended, behind what is nearer.
  SubmissionList seeThrough;
  InstanceBatcher batcher;

  glm::ivec2 window{1, 1};
  float sceneScale = 1.0f;
  // The window's views at a lower scale, drawn into one of two render targets in turn (made
  // when first needed, remade when their size changes). The window shows the other one, the
  // frame before's: a software rasterizer would make the CPU wait for this frame's views to be
  // finished before they could be read, but the frame before's are (its picture has been shown).
  RenderTargetId sceneTargets[2] = {0, 0};
  int sceneCurrent = 0;
  glm::ivec2 sceneSize{0};
  bool sceneUsed = false;      // drawn into this frame
  bool previousReady = false;  // the other target holds the frame before's views
  RenderTargetId SceneTarget() const { return sceneTargets[sceneCurrent]; }
  RenderStats stats;
  std::uint64_t frame = 0;

  // The kept UI layer (window-sized, premultiplied colours): drawn into in a render target,
  // and shown from a plain texture the drawn regions are copied into once the GPU is idle.
  // (A software rasterizer makes the CPU wait for the whole window when it samples a render
  // target over a window it is still drawing; a plain texture costs no such wait.)
  RenderTargetId layerTarget = 0;
  TextureId layerShown = 0;
  glm::ivec2 layerSize{0};
  std::vector<Rect> settled;  // drawn into the target, not yet copied
  std::vector<std::uint8_t> copied;
  std::vector<Vertex2D> uiUploaded;
  std::vector<std::uint32_t> uiUploadedIndices;
  std::vector<Vertex2D> uiStaging;
  std::vector<std::uint32_t> uiStagingIndices;
  // The first three stretches of the index buffer, in this order. keptOpaque and keptBlended lie
  // side by side, which lets ComposeWindow cover both with one draw call.
  UiRange notKept, keptOpaque, keptBlended;
  std::uint32_t liveBase = 0, settlingBase = 0;  // index offsets of the lists' batches

  Fence viewFence, blitFence, uiFence;
  // When commands were last handed to the GPU while drawing the views.
  std::chrono::steady_clock::time_point handedOver;
  static constexpr std::chrono::microseconds kHandOverEvery{1000};
  FrameTiming timing;
  bool windowView = false;  // drawn since the frame before was finished

  // The window's views go into a target of their own when they are drawn at a lower scale or
  // their edges are smoothed (multisampled, or filtered as they are copied to the window).
  bool SceneOffscreen() const { return sceneScale < 1.0f || quality.edgeFilter || Multisampled(); }
  bool SceneScaled() const { return SceneOffscreen() && SceneTarget() != 0; }
  bool Multisampled() const { return quality.multisamples > 1 && maxSamples >= quality.multisamples; }
  // Multisampled views are drawn here and resolved into the scene target.
  gl::Framebuffer msaaFramebuffer;
  gl::Renderbuffer msaaColor, msaaDepth;
  glm::ivec2 msaaSize{0};
  int msaaSamples = 0;
  // Asked of the driver in Init. PrepareMultisampled sets it to 0 when the framebuffer turns out
  // unusable, which makes Multisampled() false from then on.
  GLint maxSamples = 0;
  void PrepareMultisampled();
  void PrepareScene(Renderer& renderer);
  void PrepareLayer(Renderer& renderer, const UiLayer& layer);
  void CopySettled();
  void Stage(const std::vector<Rect>& rects, UiRange& range);
  std::uint32_t Stage(const Draw2D& draw);
  void Draw2DBatches(const Draw2D& draw, std::uint32_t indexBase, bool blend);
  void DrawRange(const UiRange& range);
  void MakeSky();
  void MakeUiArray();
  void DrawBatches(const ViewBatches& batches, const ViewSetup& view, const CameraView& camera, const Environment& env,
                   bool shadowed, const glm::mat4& shadowMatrix);
  void DrawSky(const ViewSetup& view, const Environment& env);
  void MakeDecalArray();
  // Draws the casters of the view into the shadow map; false when the view has no shadows.
  bool DrawShadowMap(const CameraView& camera, const ViewSetup& view, glm::mat4& shadowMatrix);
  float shadowOffset = 0.0f;  // of the map drawn last: how far out along the normal it is read
  void DrawDecals(const ViewSetup& view, const CameraView& camera, bool blob);
  // An id that is not in the table, 0 included, yields the white texture. The white texture itself
  // must exist by then, or textures.at throws, so Init has to run before drawing.
  GLuint TextureName(TextureId id) const {
    auto it = textures.find(id);
    return (it == textures.end() ? textures.at(whiteTexture) : it->second).name.Name();
  }
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

// Creates the programs first and stops at the first that fails, handing its failure on. Needs a
// current GL context, and has to succeed before drawing starts, as the drawing code uses these
// objects without checking them.
Status Renderer::Init() {
  Impl& r = *impl_;
  for (int i = 0; i < 4; ++i) {
    // Index 0 is plain, 1 textured, 2 shadowed and 3 both. DrawBatches relies on this when it
    // steps 2 ahead for shadows and 1 for a texture.
    Result<gl::MeshProgram> program = gl::MeshProgram::Create(i % 2 == 1, i >= 2);
    if (!program) return program.TakeFailure();
    r.meshPrograms[i] = std::move(*program);
  }
  Result<gl::DepthProgram> depth = gl::DepthProgram::Create();
  if (!depth) return depth.TakeFailure();
  r.depthProgram = std::move(*depth);
  for (int blob = 0; blob < 2; ++blob) {
    Result<gl::DecalProgram> program = gl::DecalProgram::Create(blob == 1);
    if (!program) return program.TakeFailure();
    r.decalPrograms[blob] = std::move(*program);
  }
  Result<gl::SkyProgram> sky = gl::SkyProgram::Create();
  if (!sky) return sky.TakeFailure();
  r.skyProgram = std::move(*sky);
  for (int mode = 0; mode < 3; ++mode) {
    Result<gl::UiProgram> program = gl::UiProgram::Create(mode);
    if (!program) return program.TakeFailure();
    r.uiPrograms[mode] = std::move(*program);
  }
  for (int filtered = 0; filtered < 2; ++filtered) {
    for (int mode = 0; mode < 3; ++mode) {
      Result<gl::LayerProgram> program =
          gl::LayerProgram::Create(static_cast<gl::LayerProgram::Mode>(mode), filtered == 1);
      if (!program) return program.TakeFailure();
      r.layerPrograms[filtered][mode] = std::move(*program);
    }
  }
  glGetIntegerv(GL_MAX_SAMPLES, &r.maxSamples);

  r.instanceBuffer = gl::Buffer::Create();
  r.MakeSky();
  r.MakeUiArray();
  r.MakeDecalArray();
  r.atlasTexture = gl::Texture::Create();
  r.whiteTexture = CreateTexture(ImageRgba(1, 1, glm::u8vec4(255)), false, true, false);

  const GLenum status = glGetError();
  if (status != GL_NO_ERROR) return Fail("OpenGL error " + std::to_string(status) + " while setting up the renderer");
  return Ok();
}

void Renderer::Impl::MakeSky() {
  const SkyDome dome = SkyDome::Make();
  skyIndexCount = static_cast<GLsizei>(dome.indices.size());
  skyArray = gl::VertexArray::Create();
  skyVertices = gl::Buffer::Create();
  skyIndices = gl::Buffer::Create();
  glBindVertexArray(skyArray.Name());
  glBindBuffer(GL_ARRAY_BUFFER, skyVertices.Name());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dome.directions.size() * sizeof(glm::vec3)),
               dome.directions.data(), GL_STATIC_DRAW);
  // The vertex array records the index buffer that is bound while the array is bound, so DrawSky
  // has to bind only the array. Binding the indices before the array would lose them.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, skyIndices.Name());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(dome.indices.size() * sizeof(std::uint32_t)),
               dome.indices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
  // The sun's disc moves with the sun: its buffer is filled per view.
  sunArray = gl::VertexArray::Create();
  sunVertices = gl::Buffer::Create();
  glBindVertexArray(sunArray.Name());
  glBindBuffer(GL_ARRAY_BUFFER, sunVertices.Name());
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
  glBindVertexArray(0);
}

// Sets up four corners shared by the decals and one GroundDecal per instance. The corners are
// ordered for a triangle strip, lower pair then upper pair, so a decal takes 4 vertices and no
// indices. Attribute 0 moves on per corner; 1 to 4, with a divisor of 1, move on per decal.
void Renderer::Impl::MakeDecalArray() {
  decalArray = gl::VertexArray::Create();
  decalCorners = gl::Buffer::Create();
  decalInstances = gl::Buffer::Create();
  glBindVertexArray(decalArray.Name());
  const glm::vec2 corners[4] = {{-1.0f, -1.0f}, {1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}};
  glBindBuffer(GL_ARRAY_BUFFER, decalCorners.Name());
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(glm::vec2), nullptr);
  glBindBuffer(GL_ARRAY_BUFFER, decalInstances.Name());
  const GLsizei stride = sizeof(GroundDecal);
  const struct {
    GLint size;
    std::size_t offset;
  } fields[] = {{3, offsetof(GroundDecal, centre)},
                {4, offsetof(GroundDecal, axes)},
                {4, offsetof(GroundDecal, color)},
                {1, offsetof(GroundDecal, shape)}};
  for (GLuint i = 0; i < 4; ++i) {
    glEnableVertexAttribArray(i + 1);
    glVertexAttribPointer(i + 1, fields[i].size, GL_FLOAT, GL_FALSE, stride, gl::BufferOffset(fields[i].offset));
    glVertexAttribDivisor(i + 1, 1);
  }
  glBindVertexArray(0);
}

void Renderer::Impl::MakeUiArray() {
  uiArray = gl::VertexArray::Create();
  uiVertices = gl::Buffer::Create();
  uiIndices = gl::Buffer::Create();
  glBindVertexArray(uiArray.Name());
  glBindBuffer(GL_ARRAY_BUFFER, uiVertices.Name());
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIndices.Name());
  const GLsizei stride = sizeof(Vertex2D);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, gl::BufferOffset(offsetof(Vertex2D, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, gl::BufferOffset(offsetof(Vertex2D, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, gl::BufferOffset(offsetof(Vertex2D, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, gl::BufferOffset(offsetof(Vertex2D, local)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, gl::BufferOffset(offsetof(Vertex2D, shape)));
  glBindVertexArray(0);
}

// --- frame -----------------------------------------------------------------------------------

void Renderer::SetSceneScale(float scale) { impl_->sceneScale = std::clamp(scale, 0.5f, 1.0f); }
float Renderer::SceneScale() const { return impl_->sceneScale; }

// The window size comes first, since the scene targets' size is worked out from it, and the
// multisampled surface comes after the scene targets, whose size it takes. A window of 0 pixels
// counts as 1 x 1. The stats of the frame before are lost here, so they have to be read earlier.
void Renderer::BeginFrame(glm::ivec2 windowPixels) {
  impl_->window = glm::max(windowPixels, glm::ivec2(1));
  impl_->handedOver = std::chrono::steady_clock::now();
  impl_->stats = RenderStats{};
  impl_->sceneUsed = false;
  if (impl_->SceneOffscreen()) {
    impl_->PrepareScene(*this);
    if (impl_->Multisampled()) impl_->PrepareMultisampled();
  } else {
    // Views now go straight into the window, so a picture left from offscreen frames would be out
    // of date if they came back.
    impl_->previousReady = false;
  }
}

void Renderer::Impl::PrepareScene(Renderer& renderer) {
  // A window of 1920 x 1080 at a scale of 0.75 gives 1440 x 810; a side that rounds to 0 is raised
  // to 1.
  const glm::ivec2 size = glm::max(glm::ivec2(glm::round(glm::vec2(window) * sceneScale)), glm::ivec2(1));
  if (sceneTargets[0] != 0 && sceneSize == size) return;
  // Both targets are replaced together, as they share one size. Their pictures go with them, so
  // previousReady is cleared and the next composed frame shows its own views.
  for (RenderTargetId& target : sceneTargets) {
    if (target != 0) renderer.DestroyRenderTarget(target);
    target = renderer.CreateRenderTarget(size);
  }
  sceneSize = size;
  previousReady = false;
}

void Renderer::Impl::PrepareMultisampled() {
  // Size and sample count are stored at the end, once the framebuffer has proved complete, so this
  // test cannot take a failed attempt for a usable one.
  if (msaaFramebuffer.Name() != 0 && msaaSize == sceneSize && msaaSamples == quality.multisamples) return;
  msaaColor = gl::Renderbuffer::Create();
  glBindRenderbuffer(GL_RENDERBUFFER, msaaColor.Name());
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, quality.multisamples, GL_RGBA8, sceneSize.x, sceneSize.y);
  msaaDepth = gl::Renderbuffer::Create();
  glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth.Name());
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, quality.multisamples, GL_DEPTH_COMPONENT24, sceneSize.x,
                                   sceneSize.y);
  msaaFramebuffer = gl::Framebuffer::Create();
  glBindFramebuffer(GL_FRAMEBUFFER, msaaFramebuffer.Name());
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor.Name());
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaaDepth.Name());
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    // Not given after all: the edge filter takes over.
    log::Warn("multisampled view ", sceneSize.x, "x", sceneSize.y, " is not usable (status ", status, ")");
    maxSamples = 0;
    msaaFramebuffer = gl::Framebuffer();
    return;
  }
  msaaSize = sceneSize;
  msaaSamples = quality.multisamples;
}

bool Renderer::Multisampled() const { return impl_->SceneScaled() && impl_->Multisampled(); }
bool Renderer::ViewsCopied() const { return impl_->quality.edgeFilter || impl_->Multisampled(); }

void Renderer::ClearWindow(glm::vec4 color) {
  Impl& r = *impl_;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, r.window.x, r.window.y);
  glClearColor(color.r, color.g, color.b, color.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (r.SceneScaled()) {
    // The scaled views are copied over the whole window: their target needs the clear too.
    glBindFramebuffer(GL_FRAMEBUFFER, r.targets.at(r.SceneTarget()).framebuffer.Name());
    glViewport(0, 0, r.sceneSize.x, r.sceneSize.y);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
}

// The scene targets follow at the next BeginFrame and the shadow maps at the next view that draws
// shadows. Change it between frames: SceneOffscreen() reads it throughout the frame and should
// give the same answer each time.
void Renderer::SetQuality(const RenderQuality& quality) { impl_->quality = quality; }
const RenderQuality& Renderer::Quality() const { return impl_->quality; }

// Queues one instance, drawn by the views until EndFrame clears the lists. The plain colour is the
// tint times the texture's average: tint (1, 0, 0, 1) on an average of (0.5, 0.5, 0.5, 1) gives
// (0.5, 0, 0, 1). A null mesh or one without indices is left out and not counted.
void Renderer::Submit(const MeshRef& mesh, const glm::mat4& model, glm::vec4 color, TextureId texture, float emission) {
  if (!mesh || mesh->indices.empty()) return;
  Impl& r = *impl_;
  glm::vec4 plain = color;
  if (texture != 0) {
    if (auto it = r.textures.find(texture); it != r.textures.end()) plain *= it->second.average;
  }
  SubmissionList& list = color.a < 1.0f ? r.seeThrough : r.submissions;
  list.Add(r.meshes.Resolve(mesh), texture, model, color, mesh->bounds.Transformed(model), plain, emission);
  ++r.stats.submitted;
}

// Draws the submitted instances through one camera: chooses the surface, draws the shadow map,
// then opaque meshes, ground decals, sky and see-through meshes, and last resolves a multisampled
// picture. The lists are only read, so several views can draw the same submissions. A view for an
// unknown target draws nothing.
void Renderer::RenderView(const CameraView& camera, const Environment& env) {
  Impl& r = *impl_;
  ++r.stats.views;
  if (camera.target == 0) r.windowView = true;

  glm::ivec2 surface = r.window;
  GLuint framebuffer = 0;
  GLuint resolveInto = 0;  // the scene target a multisampled view is resolved into
  if (camera.target == 0 && r.SceneScaled()) {
    surface = r.sceneSize;
    framebuffer = r.targets.at(r.SceneTarget()).framebuffer.Name();
    r.sceneUsed = true;
    if (r.Multisampled() && r.msaaFramebuffer.Name() != 0) {
      resolveInto = framebuffer;
      framebuffer = r.msaaFramebuffer.Name();
    }
  } else if (camera.target != 0) {
    auto it = r.targets.find(camera.target);
    if (it == r.targets.end()) return;
    surface = it->second.size;
    framebuffer = it->second.framebuffer.Name();
  }
  const ViewSetup view = SetUpView(camera, env, surface);
  const glm::ivec4 vp = view.viewport;
  glm::mat4 shadowMatrix(1.0f);
  // Has to come before the framebuffer is bound below, because it binds its own, changes the
  // viewport and turns the scissor off. It also draws from the shared instance buffer, and is done
  // with it before DrawBatches refills it.
  const bool shadowed = r.DrawShadowMap(camera, view, shadowMatrix);

  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(vp.x, vp.y, vp.z, vp.w);
  // glClear ignores the viewport but keeps to the scissor; without it, a view covering part of the
  // surface would wipe its neighbours.
  glEnable(GL_SCISSOR_TEST);
  glScissor(vp.x, vp.y, vp.z, vp.w);
  glDepthMask(GL_TRUE);
  glClearColor(view.background.r, view.background.g, view.background.b, view.background.a);
  glClear(GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Outward faces wind clockwise on screen in this left-handed set-up.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);

  const auto cullStart = std::chrono::steady_clock::now();
  // The result is used up before the see-through list is built further down with the same batcher;
  // keep the two uses apart.
  const ViewBatches& batches = r.batcher.Build(r.submissions, view.frustum, camera.position, view.plainBeyond);
  r.stats.cullSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - cullStart).count();
  r.stats.viewPixels += static_cast<std::int64_t>(vp.z) * vp.w;
  r.stats.culled += batches.culled;
  r.stats.drawn += static_cast<int>(batches.instances.size());
  if (!batches.batches.empty()) r.DrawBatches(batches, view, camera, env, shadowed, shadowMatrix);
  if (view.drawSky) {
    // Decals belong to views of the world (not to an orthographic picture of a thing).
    CollectGroundLights(env, view.frustum, camera.position, r.quality.groundLightDistance, r.decals);
    r.DrawDecals(view, camera, false);
    // A view with sky is unshadowed just when the quality's map size is 0 or less, and then the
    // blobs take the map's place. The lights have been drawn by now, so the decals list is free to
    // be used again.
    if (!shadowed && r.quality.blobShadows) {
      CollectBlobShadows(r.submissions, view.frustum, camera.position, r.quality.shadowDistance, r.decals);
      r.DrawDecals(view, camera, true);
    }
    // After the opaque meshes, so the depth test can drop sky pixels behind them, and before the
    // see-through ones, which need the sky in place to blend with it.
    r.DrawSky(view, env);
  }
  if (!r.seeThrough.Empty()) {
    const ViewBatches& seeThrough = r.batcher.Build(r.seeThrough, view.frustum, camera.position, view.plainBeyond);
    if (!seeThrough.batches.empty()) {
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      // Depth is still tested but not written: opaque things in front hide these meshes, while the
      // see-through ones do not cut each other out of the picture.
      glDepthMask(GL_FALSE);
      r.DrawBatches(seeThrough, view, camera, env, shadowed, shadowMatrix);
      glDepthMask(GL_TRUE);
      glDisable(GL_BLEND);
      r.stats.drawn += static_cast<int>(seeThrough.instances.size());
    }
  }
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
  if (resolveInto != 0) {
    // Resolving samples needs source and destination rectangles of the same size, so this view's
    // viewport serves for both. One at (640, 0) of 640 x 720 copies x from 640 to 1280 and y from
    // 0 to 720, and the pictures of other views in the target stay as they are.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveInto);
    glBlitFramebuffer(vp.x, vp.y, vp.x + vp.z, vp.y + vp.w, vp.x, vp.y, vp.x + vp.z, vp.y + vp.w, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Sets the uniforms on the textured and the untextured program, fills the instance buffer once,
// then draws each batch with one instanced call. Opaque and see-through meshes both come through
// here; the caller has set blending, depth writing and the framebuffer.
void Renderer::Impl::DrawBatches(const ViewBatches& batches, const ViewSetup& view, const CameraView& camera,
                                 const Environment& env, bool shadowed, const glm::mat4& shadowMatrix) {
  const gl::MeshProgram* programs = meshPrograms + (shadowed ? 2 : 0);
  // Worked out once as factors: a height of 2 and an occlusion of 0.3 give (0.5, 0.7). A height of
  // 0 or less gives (0, 0) instead of a division by zero.
  const glm::vec2 occlusion(env.groundOcclusionHeight > 0.0f ? 1.0f / env.groundOcclusionHeight : 0.0f,
                            env.groundOcclusionHeight > 0.0f ? 1.0f - env.groundOcclusion : 0.0f);
  if (shadowed) {
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMaps[shadowCurrent].Name());
  }
  for (int i = 0; i < 2; ++i) {
    const gl::MeshProgram& p = programs[i];
    glUseProgram(p.program.Name());
    glUniform2fv(p.occlusion, 1, glm::value_ptr(occlusion));
    glUniform1f(p.emissionStrength, env.emissionStrength);
    glUniform3fv(p.glowColor, 1, glm::value_ptr(env.glowColor));
    if (shadowed) {
      glUniformMatrix4fv(p.shadowMatrix, 1, GL_FALSE, glm::value_ptr(shadowMatrix));
      glUniform1f(p.shadowOffset, shadowOffset);
    }
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform3fv(p.toSun, 1, glm::value_ptr(view.toSun));
    glUniform3fv(p.sunColor, 1, glm::value_ptr(env.sunColor));
    glUniform3fv(p.ambientSky, 1, glm::value_ptr(env.ambientSky));
    glUniform3fv(p.ambientGround, 1, glm::value_ptr(env.ambientGround));
    glUniform3fv(p.fogColor, 1, glm::value_ptr(env.fogColor));
    glUniform2fv(p.fog, 1, glm::value_ptr(view.fog));
    glUniform3fv(p.cameraPosition, 1, glm::value_ptr(camera.position));
    glUniform3fv(p.cameraForward, 1, glm::value_ptr(view.cameraForward));
  }
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer.Name());
  const auto bytes = static_cast<GLsizeiptr>(batches.instances.size() * sizeof(InstanceData));
  glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);  // orphan the previous contents
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, batches.instances.data());
  glActiveTexture(GL_TEXTURE0);
  // No program has the name 0, so the first batch selects its own; later batches switch only when
  // the program changes.
  GLuint current = 0;
  for (const InstanceBatch& batch : batches.batches) {
    const gl::GpuMesh& gpu = meshes.At(batch.mesh);
    const GLuint program = programs[batch.texture != 0 ? 1 : 0].program.Name();
    if (program != current) glUseProgram(current = program);
    glBindTexture(GL_TEXTURE_2D, TextureName(batch.texture));
    glBindVertexArray(gpu.vao.Name());
    // OpenGL 3.3 has no draw call with a base instance, so the attributes are pointed at the
    // batch's first instance instead. They are recorded in the mesh's own array, where an earlier
    // batch or the shadow pass left other offsets, so they are set again for each batch.
    const std::size_t base = batch.first * sizeof(InstanceData);
    for (GLuint column = 0; column < 4; ++column) {
      glVertexAttribPointer(4 + column, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                            gl::BufferOffset(base + offsetof(InstanceData, model) + column * sizeof(glm::vec4)));
    }
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          gl::BufferOffset(base + offsetof(InstanceData, tint)));
    glVertexAttribPointer(9, 1, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          gl::BufferOffset(base + offsetof(InstanceData, emission)));
    glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(batch.count));
    ++stats.drawCalls;
    // A software rasterizer starts on the commands handed over while the CPU goes on with the
    // view: every so often the batches so far are handed over, rather than all at the end.
    if (stats.drawCalls % 8 == 0 && std::chrono::steady_clock::now() - handedOver > kHandOverEvery) {
      glFlush();
      handedOver = std::chrono::steady_clock::now();
    }
  }
}

// Draws the dome and then the sun's disc with the same program, told apart by the disc uniform.
// Depth is not written, so see-through meshes drawn later are tested against the opaque meshes and
// not against the sky.
void Renderer::Impl::DrawSky(const ViewSetup& view, const Environment& env) {
  const gl::SkyProgram& p = skyProgram;
  glUseProgram(p.program.Name());
  glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
  glUniform3fv(p.zenith, 1, glm::value_ptr(env.skyZenith));
  glUniform3fv(p.horizon, 1, glm::value_ptr(env.skyHorizon));
  glUniform3fv(p.ground, 1, glm::value_ptr(env.skyGround));
  glUniform3fv(p.toSun, 1, glm::value_ptr(view.toSun));
  glUniform3fv(p.sunColor, 1, glm::value_ptr(env.sunColor));
  glUniform1f(p.cloudCover, env.cloudCover);
  glUniform3fv(p.cloudColor, 1, glm::value_ptr(env.cloudColor));
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);  // seen from inside
  glUniform1i(p.disc, 0);
  glBindVertexArray(skyArray.Name());
  glDrawElements(GL_TRIANGLES, skyIndexCount, GL_UNSIGNED_INT, nullptr);
  const std::vector<glm::vec3> disc = SunDisc(view.toSun);
  glUniform1i(p.disc, 1);
  glBindVertexArray(sunArray.Name());
  glBindBuffer(GL_ARRAY_BUFFER, sunVertices.Name());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(disc.size() * sizeof(glm::vec3)), disc.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLE_FAN, 0, static_cast<GLsizei>(disc.size()));
  glDepthMask(GL_TRUE);
  stats.drawCalls += 2;
}

// Does nothing without a map size above 0 and a view with sky. Otherwise it makes the maps if
// their size changed, turns to the other map of the pair and fills it. The matrix and shadowOffset
// it leaves belong to that map, and DrawBatches uses all three together.
bool Renderer::Impl::DrawShadowMap(const CameraView& camera, const ViewSetup& view, glm::mat4& shadowMatrix) {
  const int size = quality.shadowMapSize;
  if (size <= 0 || !view.drawSky) return false;
  if (shadowMapSize != size) {
    for (int i = 0; i < 2; ++i) {
      shadowMaps[i] = gl::Texture::Create();
      glBindTexture(GL_TEXTURE_2D, shadowMaps[i].Name());
      glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
      // Compared in the lookup, linearly filtered: a 2 x 2 soft edge for the price of one read.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
      // Outside the map is lit.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
      // The border holds depth 1, the farthest, so the less-or-equal comparison passes there for
      // depths up to 1.
      const float border[4] = {1.0f, 1.0f, 1.0f, 1.0f};
      glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
      shadowFramebuffers[i] = gl::Framebuffer::Create();
      glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffers[i].Name());
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMaps[i].Name(), 0);
      // The framebuffer has no colour attachment; with a draw or read buffer still named, OpenGL
      // 3.3 would not call it complete.
      glDrawBuffer(GL_NONE);
      glReadBuffer(GL_NONE);
    }
    shadowMapSize = size;
  }
  shadowCurrent = 1 - shadowCurrent;
  const float aspect = static_cast<float>(view.viewport.z) / static_cast<float>(view.viewport.w);
  const ShadowFit fit = FitShadow(camera, aspect, view.toSun, quality.shadowDistance, size);
  // Casters are chosen by the fit's own volume and not by the camera's frustum, so a thing outside
  // the picture can still throw its shadow into it. See-through submissions are not passed in and
  // cast none.
  const ViewBatches& casters = batcher.Build(submissions, fit.casters, camera.position);

  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffers[shadowCurrent].Name());
  glViewport(0, 0, size, size);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  // The faces turned from the sun go into the map (the road, facing it, never shadows itself),
  // pushed back a little more so lit faces do not shadow themselves.
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glCullFace(GL_FRONT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  glUseProgram(depthProgram.program.Name());
  glUniformMatrix4fv(depthProgram.viewProjection, 1, GL_FALSE, glm::value_ptr(fit.viewProjection));
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer.Name());
  const auto bytes = static_cast<GLsizeiptr>(casters.instances.size() * sizeof(InstanceData));
  glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, casters.instances.data());
  for (const InstanceBatch& batch : casters.batches) {
    const gl::GpuMesh& gpu = meshes.At(batch.mesh);
    glBindVertexArray(gpu.vao.Name());
    const std::size_t base = batch.first * sizeof(InstanceData);
    for (GLuint column = 0; column < 4; ++column) {
      glVertexAttribPointer(4 + column, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                            gl::BufferOffset(base + offsetof(InstanceData, model) + column * sizeof(glm::vec4)));
    }
    glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(batch.count));
    ++stats.drawCalls;
    ++stats.shadowDrawCalls;
  }
  // Put back here, or the meshes of the view would be pushed back in depth as well.
  glDisable(GL_POLYGON_OFFSET_FILL);
  glCullFace(GL_BACK);
  // Clip space to texture coordinates and depth (0..1).
  const glm::mat4 bias(0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.5f, 0.5f, 0.5f, 1.0f);
  // Halves clip space and moves it by a half: on each axis -1 becomes 0, 0 becomes 0.5 and 1 stays
  // 1. The numbers above are written column by column, so the last four are the shift.
  shadowMatrix = bias * fit.viewProjection;
  // Grows with the size of a texel on the ground: texels of 0.04 m give an offset of 0.06 m, so a
  // coarser map is read farther out.
  shadowOffset = 1.5f * fit.texelMetres;
  return true;
}

// Draws the whole decals list with one instanced call, or nothing when it is empty. Depth is
// tested but not written, so decals do not hide one another. Blending, culling and depth writing
// are put back at the end, because the next pass in RenderView counts on them.
void Renderer::Impl::DrawDecals(const ViewSetup& view, const CameraView& camera, bool blob) {
  if (decals.empty()) return;
  const gl::DecalProgram& p = decalPrograms[blob ? 1 : 0];
  glUseProgram(p.program.Name());
  glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
  glUniform3fv(p.cameraPosition, 1, glm::value_ptr(camera.position));
  glUniform3fv(p.cameraForward, 1, glm::value_ptr(view.cameraForward));
  glUniform2fv(p.fog, 1, glm::value_ptr(view.fog));
  glBindVertexArray(decalArray.Name());
  glBindBuffer(GL_ARRAY_BUFFER, decalInstances.Name());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(decals.size() * sizeof(GroundDecal)), decals.data(),
               GL_STREAM_DRAW);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  if (blob) {
    // Multiplies what is there: a blob colour of 0.6 over ground of 0.5 leaves 0.3, and a colour
    // of 1 changes nothing.
    glBlendFunc(GL_DST_COLOR, GL_ZERO);
  } else {
    // Adds to what is there: 0.2 over ground of 0.5 gives 0.7, so overlapping lights get brighter.
    glBlendFunc(GL_ONE, GL_ONE);
  }
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(decals.size()));
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  ++stats.drawCalls;
  (blob ? stats.blobShadows : stats.groundLights) += static_cast<int>(decals.size());
}

// Call it after the last RenderView. The fence marks the end of the views' commands, and the flush
// hands them over so the GPU can work while the CPU goes on to the interface. Without a view no
// fence is set, and FinishFrame reports no wait.
void Renderer::EndViews() {
  Impl& r = *impl_;
  if (r.stats.views == 0) return;
  r.viewFence.Set();
  glFlush();
}

void Renderer::UploadAtlas(GlyphAtlas& atlas) {
  Impl& r = *impl_;
  if (!atlas.Dirty()) return;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, r.atlasTexture.Name());
  // A row takes one byte per pixel. With the default alignment of 4, rows whose width is not a
  // multiple of 4 would be read from the wrong place.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const glm::ivec2 size(atlas.Width(), atlas.Height());
  if (size != r.atlasSize) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size.x, size.y, 0, GL_RED, GL_UNSIGNED_BYTE, atlas.Pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    r.atlasSize = size;
    r.stats.uploadBytes += static_cast<std::int64_t>(atlas.Pixels().size());
  } else if (const auto [first, end] = atlas.DirtyRows(); end > first) {
    // Only the rows new glyphs went into.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, size.x, end - first, GL_RED, GL_UNSIGNED_BYTE,
                    atlas.Pixels().data() + static_cast<std::size_t>(first) * static_cast<std::size_t>(size.x));
    // The end row is not included: rows 10 to 14 of an atlas 512 wide start at byte 5120 and count
    // 4 * 512 = 2048 bytes.
    r.stats.uploadBytes += static_cast<std::int64_t>(end - first) * size.x;
  }
  atlas.MarkUploaded();
}

// Replaces the target and the shown texture together when the layer's size changes. What was kept
// is lost with them, and the regions waiting to be copied are dropped, because they were drawn
// into the old target.
void Renderer::Impl::PrepareLayer(Renderer& renderer, const UiLayer& layer) {
  if (layerTarget != 0 && layerSize == layer.Window()) return;
  if (layerTarget != 0) renderer.DestroyRenderTarget(layerTarget);
  if (layerShown != 0) renderer.DestroyTexture(layerShown);
  layerSize = layer.Window();
  layerTarget = renderer.CreateRenderTarget(layerSize);
  // Shown pixel for pixel; nothing in it is shown before it is drawn.
  layerShown = renderer.CreateTexture(ImageRgba(layerSize.x, layerSize.y, glm::u8vec4(0)), false, false, false);
  settled.clear();
}

// Reads back each region drawn into the target in an earlier frame and writes it to the same place
// in the shown texture. It runs after PrepareLayer, which may have dropped the list, and before
// ComposeWindow, which draws from the shown texture and sets the list anew.
void Renderer::Impl::CopySettled() {
  if (settled.empty()) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, targets.at(layerTarget).framebuffer.Name());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, TextureName(layerShown));
  for (const Rect& rect : settled) {
    const glm::ivec2 at(rect.min), size(rect.size);
    copied.resize(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4);
    glReadPixels(at.x, at.y, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, copied.data());
    glTexSubImage2D(GL_TEXTURE_2D, 0, at.x, at.y, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, copied.data());
    stats.uploadBytes += static_cast<std::int64_t>(copied.size());
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  settled.clear();
}

// Appends 4 vertices and 6 indices per rectangle, as the triangles 0 1 2 and 0 2 3. The texture
// coordinate is the position divided by the layer size: x 480 in a layer 1920 wide reads at 0.25.
// No rectangles leave a count of 0, which DrawRange skips.
void Renderer::Impl::Stage(const std::vector<Rect>& rects, UiRange& range) {
  range.first = static_cast<std::uint32_t>(uiStagingIndices.size());
  for (const Rect& rect : rects) {
    const auto base = static_cast<std::uint32_t>(uiStaging.size());
    const glm::vec2 lo = rect.min, hi = rect.Max();
    for (const glm::vec2& corner : {lo, glm::vec2(hi.x, lo.y), hi, glm::vec2(lo.x, hi.y)}) {
      Vertex2D v{};
      v.position = corner;
      v.uv = corner / glm::vec2(layerSize);
      uiStaging.push_back(v);
    }
    uiStagingIndices.insert(uiStagingIndices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  range.count = static_cast<std::uint32_t>(uiStagingIndices.size()) - range.first;
}

// The indices are shifted because a Draw2D counts its own vertices from 0: with 40 vertices staged
// already, its index 2 becomes 42. The result is where its indices begin, which Draw2DBatches adds
// to each batch's firstIndex.
std::uint32_t Renderer::Impl::Stage(const Draw2D& draw) {
  const auto indexBase = static_cast<std::uint32_t>(uiStagingIndices.size());
  const auto vertexBase = static_cast<std::uint32_t>(uiStaging.size());
  uiStaging.insert(uiStaging.end(), draw.Vertices().begin(), draw.Vertices().end());
  for (std::uint32_t index : draw.Indices()) uiStagingIndices.push_back(vertexBase + index);
  return indexBase;
}

// Gathers the rectangles and both 2D lists into one vertex and one index buffer. The ranges and
// bases are worked out afresh even when the upload is then skipped, since ComposeWindow draws from
// them; pass it the same, unchanged layer.
void Renderer::UploadUi(const UiLayer& layer) {
  Impl& r = *impl_;
  r.PrepareLayer(*this, layer);
  r.CopySettled();
  r.uiStaging.clear();
  r.uiStagingIndices.clear();
  r.Stage(layer.NotKeptRects(), r.notKept);
  r.Stage(layer.KeptRects(true), r.keptOpaque);
  r.Stage(layer.KeptRects(false), r.keptBlended);
  r.liveBase = r.Stage(layer.Live());
  r.settlingBase = r.Stage(layer.Settling());
  const auto same = [](const auto& a, const auto& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0;
  };
  // An interface that stands still gives the same bytes as before and costs no upload. Bytes are
  // compared, not values, so at worst an equal value stored differently causes one upload too
  // many.
  if (same(r.uiStaging, r.uiUploaded) && same(r.uiStagingIndices, r.uiUploadedIndices)) return;
  std::swap(r.uiStaging, r.uiUploaded);
  std::swap(r.uiStagingIndices, r.uiUploadedIndices);
  glBindVertexArray(r.uiArray.Name());
  glBindBuffer(GL_ARRAY_BUFFER, r.uiVertices.Name());
  const auto vertexBytes = static_cast<GLsizeiptr>(r.uiUploaded.size() * sizeof(Vertex2D));
  glBufferData(GL_ARRAY_BUFFER, vertexBytes, r.uiUploaded.data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, r.uiIndices.Name());
  const auto indexBytes = static_cast<GLsizeiptr>(r.uiUploadedIndices.size() * sizeof(std::uint32_t));
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexBytes, r.uiUploadedIndices.data(), GL_STREAM_DRAW);
  glBindVertexArray(0);
  r.stats.uploadBytes += vertexBytes + indexBytes;
}

// Needs uiArray and a program bound by the caller. The offset is in bytes: a range starting at
// index 12 begins at byte 48.
void Renderer::Impl::DrawRange(const UiRange& range) {
  if (range.count == 0) return;
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.count), GL_UNSIGNED_INT,
                 gl::BufferOffset(range.first * sizeof(std::uint32_t)));
  ++stats.uiDrawCalls;
}

namespace {

std::int64_t Area(const std::vector<Rect>& rects) {
  double area = 0.0;
  for (const Rect& rect : rects) area += static_cast<double>(rect.size.x) * static_cast<double>(rect.size.y);
  return static_cast<std::int64_t>(area);
}

}  // namespace

// Builds the window's picture from back to front: offscreen views, the kept layer, then the live
// and the settling lists. The settling list is then drawn a second time, into the layer's target.
// The ranges must come from UploadUi for this same layer, and the layer must be as large as the
// window, because the viewport stays as it is for both.
void Renderer::ComposeWindow(const UiLayer& layer, FrameProfile* profile) {
  Impl& r = *impl_;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, r.window.x, r.window.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  // The view's edges are filtered unless multisampling smoothed them; it is sharpened when it
  // is scaled up.
  const float edge = r.quality.edgeFilter && !r.Multisampled() ? 1.0f : 0.0f;
  const float sharpen = r.sceneScale < 1.0f ? r.quality.sharpen : 0.0f;
  const gl::LayerProgram* programs = r.layerPrograms[edge > 0.0f || sharpen > 0.0f ? 1 : 0];
  for (int mode = 0; mode < 3; ++mode) {
    const gl::LayerProgram& program = programs[mode];
    glUseProgram(program.program.Name());
    glUniform2f(program.screen, static_cast<float>(r.window.x), static_cast<float>(r.window.y));
    glUniform2f(program.sceneTexel, 1.0f / static_cast<float>(r.sceneSize.x), 1.0f / static_cast<float>(r.sceneSize.y));
    glUniform1f(program.edge, edge);
    glUniform1f(program.sharpen, sharpen);
  }
  glBindVertexArray(r.uiArray.Name());
  const GLuint layerTexture = r.TextureName(r.layerShown);
  // If no view was drawn this frame there is nothing new to copy, and the layer is blended over
  // what the window already holds.
  const bool scaled = r.SceneScaled() && r.sceneUsed;
  {
    const PartTimer timer(profile, FramePart::PresentBlit);
    if (scaled) {
      // The frame before's views when there are any (the first frame at a new size shows its own).
      const RenderTargetId shown = r.previousReady ? r.sceneTargets[1 - r.sceneCurrent] : r.SceneTarget();
      glActiveTexture(GL_TEXTURE1);
      glBindTexture(GL_TEXTURE_2D, r.TextureName(TargetTexture(shown)));
      // The views are bound on both units: the layer's texture takes over unit 0 below, while unit
      // 1 keeps them for the combined pass.
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, r.TextureName(TargetTexture(shown)));
      glUseProgram(programs[gl::LayerProgram::kScene].program.Name());
      r.DrawRange(r.notKept);
      r.stats.uiPixels += Area(layer.NotKeptRects());
      r.blitFence.Set();
    }
  }
  const PartTimer timer(profile, FramePart::PresentComposite);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, layerTexture);
  if (scaled) {
    // The layer over the scaled views, opaque or not, in one pass.
    glUseProgram(programs[gl::LayerProgram::kOver].program.Name());
    r.DrawRange(UiRange{r.keptOpaque.first, r.keptOpaque.count + r.keptBlended.count});
  } else {
    glUseProgram(programs[gl::LayerProgram::kCopy].program.Name());
    r.DrawRange(r.keptOpaque);
    glEnable(GL_BLEND);
    // The layer's colours are already multiplied by their alpha, so they are added as they are.
    // Half-transparent white is stored as 0.5 and gives 0.5 over black; multiplying by alpha again
    // would give 0.25.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    r.DrawRange(r.keptBlended);
  }
  r.stats.uiPixels += Area(layer.KeptRects(true)) + Area(layer.KeptRects(false));
  r.Draw2DBatches(layer.Live(), r.liveBase, true);
  r.Draw2DBatches(layer.Settling(), r.settlingBase, true);
  // The settling regions into the layer, cleared first: shown from it from the next frame on.
  r.settled = layer.SettlingRects();
  if (!r.settled.empty()) {
    glBindFramebuffer(GL_FRAMEBUFFER, r.targets.at(r.layerTarget).framebuffer.Name());
    glEnable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    for (const Rect& rect : layer.SettlingRects()) {
      // The scissor keeps the clear to this region; without it the whole layer would be wiped,
      // kept parts included.
      glScissor(static_cast<GLint>(rect.min.x), static_cast<GLint>(rect.min.y), static_cast<GLsizei>(rect.size.x),
                static_cast<GLsizei>(rect.size.y));
      glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
    r.Draw2DBatches(layer.Settling(), r.settlingBase, true);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  // The settling list counts twice, because it is drawn into the window and into the layer's
  // target.
  r.stats.uiPixels += static_cast<std::int64_t>(layer.Live().DrawnPixels() + 2.0 * layer.Settling().DrawnPixels());
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  r.uiFence.Set();
  glFlush();
}

// Draws the list's batches in their order, later ones over earlier ones, from the indices UploadUi
// staged at indexBase. The caller has bound uiArray. The screen size goes to all three programs
// first, because the batches may switch between them.
void Renderer::Impl::Draw2DBatches(const Draw2D& draw, std::uint32_t indexBase, bool blend) {
  if (draw.Batches().empty()) return;
  if (blend) {
    glEnable(GL_BLEND);
    // Alpha has factors of its own so that it adds up as coverage: 0.5 over 0.5 gives 0.5 + 0.5 *
    // 0.5 = 0.75. Over a cleared layer this leaves premultiplied colours, as ComposeWindow
    // expects.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glDisable(GL_BLEND);
  }
  for (const gl::UiProgram& program : uiPrograms) {
    glUseProgram(program.program.Name());
    glUniform2f(program.screen, static_cast<float>(window.x), static_cast<float>(window.y));
  }
  glActiveTexture(GL_TEXTURE0);
  for (const Batch2D& batch : draw.Batches()) {
    glUseProgram(uiPrograms[std::clamp(batch.mode, 0, 2)].program.Name());
    glBindTexture(GL_TEXTURE_2D, batch.mode == Draw2D::kGlyph ? atlasTexture.Name() : TextureName(batch.texture));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                   gl::BufferOffset((indexBase + batch.firstIndex) * sizeof(std::uint32_t)));
    ++stats.uiDrawCalls;
  }
}

// Waits for the views, the copy and the interface in the order they were handed over, so each wait
// covers what is left after the one before. A step that set no fence counts as 0. The timings are
// kept for LastFrameTiming even without a profile.
void Renderer::FinishFrame(FrameProfile* profile) {
  Impl& r = *impl_;
  FrameTiming& timing = r.timing;
  timing = FrameTiming{};
  timing.windowView = std::exchange(r.windowView, false);
  if (r.viewFence.sync != nullptr) {
    const auto viewsEnded = r.viewFence.set;
    timing.viewWait = r.viewFence.Wait();
    // Counted from the moment the fence was set, so it also spans the CPU's work since then, and
    // not the wait alone.
    timing.viewRaster = std::chrono::duration<double>(std::chrono::steady_clock::now() - viewsEnded).count();
  }
  timing.blitWait = r.blitFence.Wait();
  timing.compositeWait = r.uiFence.Wait();
  if (profile == nullptr) return;
  profile->Add(FramePart::PresentView, timing.viewWait);
  profile->Add(FramePart::PresentBlit, timing.blitWait);
  profile->Add(FramePart::PresentComposite, timing.compositeWait);
}

const Renderer::FrameTiming& Renderer::LastFrameTiming() const { return impl_->timing; }

// The target drawn this frame becomes the one before's: with sceneCurrent 0 it turns to 1, and the
// next ComposeWindow shows target 1 - 1 = 0. If no view went into it, previousReady is false and
// the next frame shows its own. Call it after ComposeWindow, which needs both values unchanged.
void Renderer::EndFrame() {
  Impl& r = *impl_;
  if (r.SceneScaled()) {
    r.previousReady = r.sceneUsed;
    r.sceneCurrent = 1 - r.sceneCurrent;
  }
  r.submissions.Clear();
  r.seeThrough.Clear();
  // Now and then, let go of meshes that no one holds any more.
  if (++r.frame % 120 == 0) r.meshes.ReleaseUnused();
}

const RenderStats& Renderer::Stats() const { return impl_->stats; }
glm::ivec2 Renderer::WindowPixels() const { return impl_->window; }

// --- resources -------------------------------------------------------------------------------

TextureId Renderer::CreateTexture(const ImageRgba& image, bool smooth, bool repeat, bool mipmaps) {
  Texture texture;
  texture.name = gl::Texture::Create();
  texture.size = glm::ivec2(image.width, image.height);
  // Live pictures change all the time; they are not drawn plain.
  if (mipmaps) texture.average = AverageColor(image);
  texture.opaque = AllOpaque(image);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture.name.Name());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image.pixels.empty() ? nullptr : image.pixels.data());
  // A sharp texture's mipmaps are read nearest too: one texel from the level that suits the
  // distance, which keeps a minified picture's reads close together (a software rasterizer's
  // time on far walls goes mostly to cache misses in level 0).
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  // A filter that reads mipmaps makes the texture incomplete when there are none, so the choice
  // follows the mipmaps flag as well as smooth.
  glTexParameteri(
      GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
      smooth ? (mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR) : (mipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  // Ids count up and are not taken over from destroyed textures, so an old id does not come to
  // mean another picture.
  const TextureId id = impl_->nextTexture++;
  impl_->textures[id] = std::move(texture);
  impl_->stats.uploadBytes += static_cast<std::int64_t>(image.pixels.size());
  return id;
}

// Writes into the existing storage when the size is the same and allocates anew when it changed;
// the id stays valid either way. The version goes up so that a caller who kept the last one can
// see the change.
void Renderer::UpdateTexture(TextureId id, const ImageRgba& image) {
  auto it = impl_->textures.find(id);
  if (it == impl_->textures.end() || id == 0) return;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, it->second.name.Name());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const glm::ivec2 size(image.width, image.height);
  if (size == it->second.size) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    it->second.size = size;
  }
  it->second.opaque = AllOpaque(image);
  ++it->second.version;
  impl_->stats.uploadBytes += static_cast<std::int64_t>(image.pixels.size());
}

// The white texture is never removed, because TextureName falls back to it for ids that are gone.
// Destroying an unknown id does nothing.
void Renderer::DestroyTexture(TextureId id) {
  if (id == impl_->whiteTexture) return;
  impl_->textures.erase(id);
}

// Gives the corners as (u0, v0, u1, v1). A render target is stored bottom row first, so v runs
// from 1 to 0 to show it upright.
glm::vec4 Renderer::UprightUv(TextureId id) const {
  auto it = impl_->textures.find(id);
  if (it != impl_->textures.end() && it->second.flipped) return glm::vec4(0.0f, 1.0f, 1.0f, 0.0f);
  return glm::vec4(0.0f, 0.0f, 1.0f, 1.0f);
}

glm::ivec2 Renderer::TextureSize(TextureId id) const {
  auto it = impl_->textures.find(id);
  return it == impl_->textures.end() ? glm::ivec2(0) : it->second.size;
}

bool Renderer::TextureOpaque(TextureId id) const {
  auto it = impl_->textures.find(id);
  return it != impl_->textures.end() && it->second.opaque;
}

std::uint64_t Renderer::TextureVersion(TextureId id) const {
  auto it = impl_->textures.find(id);
  return it == impl_->textures.end() ? 0 : it->second.version;
}

// Makes a texture without pixels, a depth buffer and a framebuffer that joins them, and leaves
// framebuffer 0 bound. The colour texture is an ordinary entry in the textures table, marked
// flipped. An incomplete framebuffer is logged, and the caller still gets an id.
RenderTargetId Renderer::CreateRenderTarget(glm::ivec2 size) {
  size = glm::max(size, glm::ivec2(1));
  Target target;
  target.size = size;
  ImageRgba blank;
  blank.width = size.x;
  blank.height = size.y;
  target.texture = CreateTexture(blank, false, false, false);
  Texture& texture = impl_->textures.at(target.texture);
  texture.flipped = true;
  glBindTexture(GL_TEXTURE_2D, texture.name.Name());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  target.depth = gl::Renderbuffer::Create();
  glBindRenderbuffer(GL_RENDERBUFFER, target.depth.Name());
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
  target.framebuffer = gl::Framebuffer::Create();
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer.Name());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.name.Name(), 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth.Name());
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    log::Error("render target ", size.x, "x", size.y, " is not usable (status ", status, ")");
  }
  const RenderTargetId id = impl_->nextTarget++;
  impl_->targets[id] = std::move(target);
  return id;
}

void Renderer::DestroyRenderTarget(RenderTargetId id) {
  auto it = impl_->targets.find(id);
  if (it == impl_->targets.end()) return;
  const TextureId texture = it->second.texture;
  impl_->targets.erase(it);  // the framebuffer goes before the texture it draws into
  DestroyTexture(texture);
}

// RenderView does not raise the version itself, so whoever draws into a target calls this for
// those who watch TextureVersion of its texture.
void Renderer::MarkRedrawn(RenderTargetId id) {
  auto it = impl_->targets.find(id);
  if (it != impl_->targets.end()) ++impl_->textures.at(it->second.texture).version;
}

TextureId Renderer::TargetTexture(RenderTargetId id) const {
  auto it = impl_->targets.find(id);
  return it == impl_->targets.end() ? 0 : it->second.texture;
}

// Reads the window's framebuffer at the size given to BeginFrame, so call it once the window is
// composed and before it is swapped. OpenGL returns the bottom row first, hence the flip. Alpha is
// set to 255 because blending may have left other values there, which would make the picture
// partly see-through.
ImageRgba Renderer::ReadWindowPixels() const {
  const glm::ivec2 size = impl_->window;
  ImageRgba image(size.x, size.y);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  image.FlipRows();
  for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
  return image;
}

}  // namespace engine
