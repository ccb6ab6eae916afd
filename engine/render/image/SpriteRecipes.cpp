/*
 * Paints sprites by name the first time a drawn object asks for them and hands the pictures to the
 * sprite library. The render step gathers the names in use and passes them to Need, which runs a
 * recipe at most once until it is replaced. A count of open recipes lets a frame with nothing to
 * paint return at once.
 */
#include "engine/render/image/SpriteRecipes.h"

#include "engine/core/World.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/RenderRegistry.h"
#include "engine/render/scene/RenderSystem.h"
#include "engine/render/scene/SpriteLibrary.h"
#include "engine/ui/Widgets.h"

namespace engine {

SpriteRecipes& SpriteRecipes::Of(World& world) {
  world.GetSystem<SpriteLibrary>();  // made now: systems cannot be added while the frame draws
  return world.GetSystem<SpriteRecipes>();
}

void SpriteRecipes::Add(const std::string& name, Recipe recipe, bool smooth) {
  auto [it, added] = recipes_.try_emplace(name);
  // pending_ counts the entries whose painted is false, so replacing a recipe that has not been
  // dealt with must not count twice.
  if (added || it->second.painted) ++pending_;
  Entry& entry = it->second;
  entry.recipe = std::move(recipe);
  entry.smooth = smooth;
  entry.painted = false;
}

bool SpriteRecipes::Painted(std::string_view name) const {
  auto it = recipes_.find(name);
  return it != recipes_.end() && it->second.painted;
}

bool SpriteRecipes::Prepare(World& world, std::string_view name) {
  auto it = recipes_.find(name);
  if (it == recipes_.end()) return false;
  Need(world.GetSystem<SpriteLibrary>(), name);
  return true;
}

void SpriteRecipes::Need(SpriteLibrary& library, std::string_view name) {
  auto it = recipes_.find(name);
  if (it == recipes_.end() || it->second.painted) return;
  Entry& entry = it->second;
  // Set even when nothing is painted below, so that a name whose picture came from elsewhere is
  // not looked at again.
  entry.painted = true;
  --pending_;
  // own lets a replaced recipe overwrite its earlier picture, while a picture from elsewhere
  // stays.
  if (!entry.recipe || (library.Find(name) != nullptr && !entry.own)) return;
  library.Set(it->first, entry.recipe(), entry.smooth);
  entry.own = true;
}

void SpriteRecipes::Render(World& world) {
  SpriteLibrary* library = world.FindSystem<SpriteLibrary>();
  if (pending_ == 0 || library == nullptr || world.FindSystem<RenderSystem>() == nullptr) return;
  for (const Image* image : world.FindObjectsOfType<Image>()) {
    if (!image->sprite.empty() && image->Enabled()) Need(*library, image->sprite);
  }
  if (const RenderRegistry* registry = world.FindSystem<RenderRegistry>()) {
    for (const MeshRenderer* renderer : registry->renderers) {
      if (!renderer->material.texture.empty()) Need(*library, renderer->material.texture);
    }
  }
}

}  // namespace engine
