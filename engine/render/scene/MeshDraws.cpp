#include "engine/render/scene/MeshDraws.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/RenderRegistry.h"

namespace engine {

void CollectMeshDraws(const RenderRegistry& registry, std::span<const glm::vec3> eyes, std::vector<MeshDraw>& out) {
  out.clear();
  auto withinReach = [eyes](const MeshData& mesh, const glm::mat4& model, float reach) {
    if (reach <= 0.0f) return true;
    const Aabb box = mesh.bounds.Transformed(model);
    return std::any_of(eyes.begin(), eyes.end(), [&](glm::vec3 eye) {
      return glm::distance(glm::clamp(eye, box.min, box.max), eye) <= reach;
    });
  };
  for (const MeshRenderer* renderer : registry.renderers) {
    if (!renderer->mesh || renderer->IsDestroyed() || renderer->mesh->indices.empty()) continue;
    const glm::mat4 model = renderer->GetTransform().LocalToWorld();
    if (!renderer->instanced) {
      if (withinReach(*renderer->mesh, model, renderer->drawDistance)) {
        out.push_back({renderer, model, renderer->material.color});
      }
      continue;
    }
    for (const MeshInstance& instance : renderer->instances) {
      const glm::mat4 placed = model * instance.placement;
      if (withinReach(*renderer->mesh, placed, renderer->drawDistance)) {
        out.push_back({renderer, placed, renderer->material.color * instance.tint});
      }
    }
  }
}

}  // namespace engine
