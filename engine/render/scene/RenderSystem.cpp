/*
 * Draws a frame and keeps the GPU copies of the sprites and camera targets it uses. Draw settles
 * which cameras are due and readies their targets, then PaintUi builds and uploads the UI layer,
 * then the mesh records are submitted once before RenderView runs for each view, and the layer is
 * composed last. Both the UI painter and the mesh loop get textures through Sprite, which looks in
 * `targets_` first and then in the SpriteLibrary, uploading when an entry's version has moved on.
 * A null `renderer_` means not started: Draw and Sprite then return at once.
 */
#include "engine/render/scene/RenderSystem.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/MeshDraws.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/RenderRegistry.h"
#include "engine/render/scene/SceneLighting.h"
#include "engine/render/scene/SpriteLibrary.h"

namespace engine {

RenderSystem::RenderSystem() = default;
RenderSystem::~RenderSystem() = default;

// The old ids and renderer go first, since they mean nothing to a new context. `renderer_` is set
// only once the new one has started, so after a failure it stays null and Draw does nothing.
Status RenderSystem::Init() {
  Shutdown();
  auto renderer = std::make_unique<Renderer>();
  if (Status started = renderer->Init(); !started) return started;
  renderer_ = std::move(renderer);
  atlas_ = std::make_unique<GlyphAtlas>();  // a new context has no atlas texture yet
  layer_.Forget();
  return Ok();
}

// The maps hold ids that belong to the renderer being dropped, so they are emptied with it;
// sprites are then uploaded and targets made again on first use. `missingLogged_` stays, so a
// missing name is not warned of again.
void RenderSystem::Shutdown() {
  renderer_.reset();
  sprites_.clear();
  targets_.clear();
}

RenderTargetId RenderSystem::TargetFor(const std::string& name, glm::ivec2 size) {
  // Clamped before the comparison: a request for 5000 by 300 is kept as 4096 by 300 and matches on
  // the next call, where comparing the raw size would remake the target each time it is drawn.
  size = glm::clamp(size, glm::ivec2(1), glm::ivec2(4096));
  NamedTarget& target = targets_[name];
  if (target.id != 0 && target.size != size) {
    renderer_->DestroyRenderTarget(target.id);
    target.id = 0;
  }
  if (target.id == 0) {
    target.id = renderer_->CreateRenderTarget(size);
    target.size = size;
  }
  return target.id;
}

SpriteTexture RenderSystem::Sprite(World& world, std::string_view name) {
  if (!renderer_) return SpriteTexture{};
  // A camera's target hides a library sprite of the same name.
  if (auto target = targets_.find(name); target != targets_.end()) {
    const TextureId texture = renderer_->TargetTexture(target->second.id);
    return SpriteTexture{texture, renderer_->UprightUv(texture)};
  }
  const SpriteLibrary* library = world.FindSystem<SpriteLibrary>();
  const SpriteLibrary::Entry* entry = library ? library->Find(name) : nullptr;
  if (entry == nullptr) {
    if (!missingLogged_[std::string(name)]) log::Warn("no sprite named '", name, "'; drawn in plain colour");
    missingLogged_[std::string(name)] = true;
    return SpriteTexture{};
  }
  auto found = sprites_.find(name);
  if (found == sprites_.end()) found = sprites_.emplace(std::string(name), Uploaded{}).first;
  Uploaded& uploaded = found->second;
  const ImageRgba& image = *entry->image;
  if (uploaded.texture != 0 && uploaded.version == entry->version) {
    return SpriteTexture{uploaded.texture, renderer_->UprightUv(uploaded.texture),
                         renderer_->TextureOpaque(uploaded.texture)};
  }
  const auto started = FrameProfile::ClockType::now();
  if (uploaded.texture != 0) {
    // A live picture of unchanged size is refreshed in place (its texture has no mipmaps to
    // rebuild); anything else is made anew.
    if (entry->live && uploaded.live &&
        renderer_->TextureSize(uploaded.texture) == glm::ivec2(image.width, image.height)) {
      renderer_->UpdateTexture(uploaded.texture, image);
    } else {
      renderer_->DestroyTexture(uploaded.texture);
      uploaded.texture = 0;
    }
  }
  if (uploaded.texture == 0) {
    // Live pictures are filtered without mipmaps: linear, or nearest for crisp ones.
    uploaded.texture = entry->live ? renderer_->CreateTexture(image, entry->smooth, false, false)
                                   : renderer_->CreateTexture(image, entry->smooth);
    uploaded.live = entry->live;
  }
  uploaded.version = entry->version;
  uploadSeconds_ += std::chrono::duration<double>(FrameProfile::ClockType::now() - started).count();
  return SpriteTexture{uploaded.texture, renderer_->UprightUv(uploaded.texture),
                       renderer_->TextureOpaque(uploaded.texture)};
}

void RenderSystem::PaintUi(World& world) {
  FrameProfile& profile = world.Profile();
  const StageTimer stage(&profile, FrameStage::Ui);
  const auto started = FrameProfile::ClockType::now();
  uploadSeconds_ = 0.0;
  painter_.Paint(world, glm::vec2(window_), ui_, *atlas_, [&](std::string_view name) { return Sprite(world, name); });
  const UiPaintStats& painted = painter_.Stats();
  layer_.Update(ui_, window_, [&](TextureId texture) { return renderer_->TextureVersion(texture); });
  {
    const PartTimer uploads(&profile, FramePart::UiUploads);
    renderer_->UploadAtlas(*atlas_);
    renderer_->UploadUi(layer_);
  }
  // Taken before the sprite seconds are added to the same part on the next line, which would count
  // them twice. With 5 ms in total, 1 of uploads and 3 of text, images, labels and lists, 1 ms is
  // left for layout.
  const double uploaded = uploadSeconds_ + profile.Current()[FramePart::UiUploads];
  profile.Add(FramePart::UiUploads, uploadSeconds_);
  profile.Add(FramePart::UiText, painted.textSeconds);
  profile.Add(FramePart::UiImages, painted.imageSeconds);
  profile.Add(FramePart::UiLabels, painted.labelSeconds);
  profile.Add(FramePart::UiLists, painted.listSeconds);
  // The rest: walking the tree, placing rectangles, finding what changed.
  const double total = std::chrono::duration<double>(FrameProfile::ClockType::now() - started).count();
  profile.Add(FramePart::UiLayout, std::max(0.0, total - uploaded - painted.textSeconds - painted.imageSeconds -
                                                     painted.labelSeconds - painted.listSeconds));
  profile.Count(FrameCounter::TextLayouts, painted.textLayouts);
  profile.Count(FrameCounter::GlyphsRasterized, static_cast<std::int64_t>(painted.glyphsRasterized));
}

void RenderSystem::Render(World& world) {
  if (drawsEachFrame) Draw(world);
}

void RenderSystem::Draw(World& world) {
  if (!renderer_) return;
  FrameProfile& profile = world.Profile();
  {
    const StageTimer timer(&profile, FrameStage::Present);
    renderer_->FinishFrame(&profile);
    if (present) {
      const PartTimer swap(&profile, FramePart::PresentSwap);
      present();
    }
  }
  renderer_->SetSceneScale(renderScale.Value());
  renderer_->SetQuality(quality.Current());
  renderer_->BeginFrame(window_);
  RenderRegistry& registry = world.GetSystem<RenderRegistry>();
  // The cameras that draw this frame, those drawing into textures first, then by depth. Known
  // before the UI is planned: an image showing a texture drawn anew changes this very frame.
  std::vector<std::pair<const Camera*, RenderTargetId>> views;
  // A copy, so that sorting leaves the registry's order alone; the stable sort keeps cameras of
  // equal depth in that order.
  std::vector<const Camera*> cameras(registry.cameras.begin(), registry.cameras.end());
  std::erase_if(cameras, [](const Camera* camera) { return camera->IsDestroyed(); });
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
    const bool aTexture = !a->targetTexture.empty(), bTexture = !b->targetTexture.empty();
    if (aTexture != bTexture) return aTexture;
    return a->depth < b->depth;
  });
  for (const Camera* camera : cameras) {
    RenderTargetId target = 0;
    if (!camera->targetTexture.empty()) {
      // A target not made yet is drawn whatever the interval, so an image need not wait for its
      // first picture. After that an interval of 3 draws on frame counts 0, 3, 6; at least 1 is
      // used, as a remainder by 0 is undefined.
      const bool fresh = targets_.find(camera->targetTexture) == targets_.end();
      const auto interval = static_cast<std::uint64_t>(std::max(camera->renderInterval, 1));
      if (!fresh && world.FrameCount() % interval != 0) continue;
      target = TargetFor(camera->targetTexture, camera->targetSize);
      renderer_->MarkRedrawn(target);
    }
    views.emplace_back(camera, target);
  }
  // Comes after the loop above because TargetFor may destroy a target and make another: Sprite
  // must hand the painter the id that holds now.
  PaintUi(world);

  std::optional<StageTimer> stage(std::in_place, &profile, FrameStage::Draw);
  // The window needs a clear of its own only where no camera covers it all (a camera clears
  // its viewport).
  const bool covered = std::any_of(registry.cameras.begin(), registry.cameras.end(), [](const Camera* camera) {
    // Only an exactly full viewport counts; two cameras with half the window each still leave the
    // clear in place.
    return !camera->IsDestroyed() && camera->targetTexture.empty() && camera->viewport == glm::vec4(0, 0, 1, 1);
  });
  if (!covered && clearWindow) renderer_->ClearWindow(clearColor);

  // Cameras skipped by their interval this frame count as eyes too, so a copy near one of them is
  // collected even if no drawn view is close.
  eyes_.clear();
  for (const Camera* camera : registry.cameras) {
    if (!camera->IsDestroyed()) eyes_.push_back(camera->GetTransform().Position());
  }
  CollectMeshDraws(registry, eyes_, draws_);
  const MeshRenderer* previous = nullptr;
  TextureId texture = 0;
  for (const MeshDraw& draw : draws_) {
    // Copies of one renderer follow each other in `draws_`, so the texture is looked up once per
    // run: 200 lamps of one textured renderer cost one Sprite call.
    if (draw.renderer != previous) {
      previous = draw.renderer;
      const std::string& name = draw.renderer->material.texture;
      texture = name.empty() ? 0 : Sprite(world, name).texture;
    }
    renderer_->Submit(draw.renderer->mesh, draw.model, draw.color, texture, draw.renderer->material.emission);
  }

  const SceneLighting* lighting = world.FindObjectOfType<SceneLighting>();
  const Environment& environment = lighting ? lighting->environment : defaultEnvironment;
  for (const auto& [camera, target] : views) {
    CameraView view = camera->View();
    view.target = target;
    renderer_->RenderView(view, environment);
  }
  // The rasterizer threads start on the 3D views while the window is composed here.
  renderer_->EndViews();
  stage.reset();
  const RenderStats& stats = renderer_->Stats();
  // The Draw timer that just ended also covered culling, so that share is moved to its own stage:
  // 8 ms with 2 of culling is booked as 6 and 2.
  profile.Add(FrameStage::Draw, -stats.cullSeconds);
  profile.Add(FrameStage::Culling, stats.cullSeconds);
  profile.SetViewPixels(stats.viewPixels, renderer_->SceneScale());

  {
    const StageTimer timer(&profile, FrameStage::Present);
    renderer_->ComposeWindow(layer_, &profile);
  }
  profile.Count(FrameCounter::DrawCalls, stats.drawCalls);
  profile.Count(FrameCounter::ShadowDrawCalls, stats.shadowDrawCalls);
  profile.Count(FrameCounter::GroundLights, stats.groundLights);
  profile.Count(FrameCounter::BlobShadows, stats.blobShadows);
  profile.Count(FrameCounter::UiDrawCalls, stats.uiDrawCalls);
  profile.Count(FrameCounter::UiPixels, stats.uiPixels);
  profile.Count(FrameCounter::UploadBytes, stats.uploadBytes);
  renderer_->EndFrame();
}

}  // namespace engine
