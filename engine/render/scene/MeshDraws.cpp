/*
 * Turns the registered renderers into the flat list of records that RenderSystem::Draw submits.
 * Each copy is tested on its own against the eyes by its world-space box, so a single instanced
 * renderer can keep its near copies and lose its far ones.
 */
#include "engine/render/scene/MeshDraws.h"

#include <algorithm>
#include <limits>

#include "engine/core/Object.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/RenderRegistry.h"

namespace engine {

void CollectMeshDraws(const RenderRegistry& registry, std::span<const glm::vec3> eyes, std::vector<MeshDraw>& out) {
  out.clear();
  // Drawn when the nearest camera is within the renderer's distance and beyond its near limit.
  auto withinReach = [eyes](const MeshRenderer& renderer, const glm::mat4& model) {
    const float reach = renderer.drawDistance;
    const float beyond = renderer.drawBeyond;
    if (reach <= 0.0f && beyond <= 0.0f) return true;
    const Aabb box = renderer.mesh->bounds.Transformed(model);
    float nearest = std::numeric_limits<float>::infinity();
    for (const glm::vec3& eye : eyes)
      nearest = std::min(nearest, glm::distance(glm::clamp(eye, box.min, box.max), eye));
    return (reach <= 0.0f || nearest <= reach) && (beyond <= 0.0f || nearest > beyond);
  };
  for (const MeshRenderer* renderer : registry.renderers) {
    if (!renderer->mesh || renderer->IsDestroyed() || renderer->mesh->indices.empty()) continue;
    const glm::mat4 model = renderer->GetTransform().LocalToWorld();
    if (!renderer->instanced) {
      if (withinReach(*renderer, model)) {
        out.push_back({renderer, model, renderer->material.color});
      }
      continue;
    }
    for (const MeshInstance& instance : renderer->instances) {
      const glm::mat4 placed = model * instance.placement;
      if (withinReach(*renderer, placed)) {
        out.push_back({renderer, placed, renderer->material.color * instance.tint});
      }
    }
  }
}

}  // namespace engine
