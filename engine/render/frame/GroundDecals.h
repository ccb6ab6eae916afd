#pragma once
// The CPU side of what is drawn lying on the ground, free of GL: pools of light (lamps,
// headlights) and soft blobs of shadow under small things standing on the ground, as instanced
// quads.
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/camera/CameraView.h"
#include "engine/render/scene/Environment.h"

namespace engine {

class SubmissionList;

// What the GPU reads per quad.
struct GroundDecal {
  glm::vec3 centre{0.0f};
  glm::vec4 axes{0.0f};   // the quad's two half sides on the ground (x, z each)
  glm::vec4 color{0.0f};  // a light: its colour; a blob: alpha is how dark it is at the middle
  float shape = 0.0f;     // 0: round; a cone's half width at its far end otherwise
};

// The environment's ground lights within `distance` of `eye` and in the frustum.
void CollectGroundLights(const Environment& environment, const Frustum& frustum, glm::vec3 eye, float distance,
                         std::vector<GroundDecal>& out);

// A blob under each submission within `distance` of `eye` and in the frustum whose box stands
// on the ground (its bottom near y = 0) and is small: a car, a person, a bench, a post.
// Buildings, the ground itself and things in the air get none.
void CollectBlobShadows(const SubmissionList& submissions, const Frustum& frustum, glm::vec3 eye, float distance,
                        std::vector<GroundDecal>& out);

}  // namespace engine
