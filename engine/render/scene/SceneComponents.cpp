/*
 * Keeps the RenderRegistry's lists in step with the enabled renderers and cameras, copies a
 * camera's pose and settings into a CameraView, and stores named pictures under version numbers.
 * The registry holds bare pointers, so a component takes itself off its list in OnDisable.
 * RenderSystem::Sprite compares an entry's version with the one it uploaded, which is how a
 * changed picture reaches the GPU.
 */
#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/RenderRegistry.h"
#include "engine/render/scene/SpriteLibrary.h"

namespace engine {
namespace {

template <class T>
void Register(std::vector<T*>& list, T* item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

}  // namespace

void MeshRenderer::OnEnable() { Register(GetWorld().GetSystem<RenderRegistry>().renderers, this); }
void MeshRenderer::OnDisable() { std::erase(GetWorld().GetSystem<RenderRegistry>().renderers, this); }

void Camera::OnEnable() { Register(GetWorld().GetSystem<RenderRegistry>().cameras, this); }
void Camera::OnDisable() { std::erase(GetWorld().GetSystem<RenderRegistry>().cameras, this); }

// `target` is not set here; RenderSystem::Draw fills it in for the frame.
CameraView Camera::View() const {
  CameraView view;
  view.position = GetTransform().Position();
  view.rotation = GetTransform().Rotation();
  view.fieldOfView = fieldOfView;
  view.nearClip = nearClip;
  view.farClip = farClip;
  view.orthographicSize = orthographicSize;
  view.viewport = viewport;
  view.drawSky = drawSky;
  view.clearColor = backgroundColor;
  return view;
}

void SpriteLibrary::Set(const std::string& name, ImageRgba image, bool smooth) {
  Entry& entry = entries_[name];
  entry.image = std::make_shared<const ImageRgba>(std::move(image));
  entry.version = ++version_;
  entry.smooth = smooth;
  entry.live = false;
}

void SpriteLibrary::Share(const std::string& name, std::shared_ptr<const ImageRgba> image, bool smooth) {
  Entry& entry = entries_[name];
  entry.image = std::move(image);
  entry.version = ++version_;
  entry.smooth = smooth;
  entry.live = true;
}

// Gives the same picture a new version, so that Sprite uploads it again after its pixels changed
// in place; an unknown name is ignored.
void SpriteLibrary::Touch(const std::string& name) {
  if (auto it = entries_.find(name); it != entries_.end()) it->second.version = ++version_;
}

const SpriteLibrary::Entry* SpriteLibrary::Find(std::string_view name) const {
  auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace engine
