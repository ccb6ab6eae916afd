/*
 * Turns ground lights and the bounding boxes of submissions into flat quads for the GPU, dropping
 * those too far from the eye or outside the frustum. Each collector clears its output list first,
 * so the two need separate lists or the second call erases the first one's result.
 */
#include "engine/render/frame/GroundDecals.h"

#include <algorithm>
#include <cmath>

#include "engine/render/frame/InstanceBatcher.h"

namespace engine {
namespace {

// Lifted a little off the ground, so the quads do not fight the road for depth.
constexpr float kLift = 0.04f;
// The boxes that get a blob: bottom at most this high, at least this tall, at most this wide.
constexpr float kBlobHighestBottom = 0.6f, kBlobLowestHeight = 0.8f, kBlobWidest = 3.5f;
constexpr float kBlobDarkness = 0.5f;

}  // namespace

void CollectGroundLights(const Environment& environment, const Frustum& frustum, glm::vec3 eye, float distance,
                         std::vector<GroundDecal>& out) {
  out.clear();
  for (const GroundLight& light : environment.groundLights) {
    // Adding the radius keeps a light whose centre is too far but whose pool still reaches into
    // range.
    if (light.radius <= 0.0f || glm::length(light.position - eye) > distance + light.radius) continue;
    GroundDecal decal;
    decal.color = glm::vec4(light.color, 1.0f);
    const float length = glm::length(light.direction);
    if (length > 1e-4f) {
      // The quad starts at the light and ends one radius ahead. With radius 20, direction (0, 1)
      // and spread 0.5, along is (0, 10) and across has length 10, so it is 20 long and 20 wide.
      const glm::vec2 along = light.direction / length * (light.radius * 0.5f);
      const glm::vec2 across = glm::vec2(along.y, -along.x) * (2.0f * light.spread);
      decal.centre = light.position + glm::vec3(along.x, kLift, along.y);
      decal.axes = glm::vec4(across, along);
      // Kept above zero, since zero means a round pool.
      decal.shape = std::max(light.spread, 1e-3f);
    } else {
      decal.centre = light.position + glm::vec3(0.0f, kLift, 0.0f);
      decal.axes = glm::vec4(light.radius, 0.0f, 0.0f, light.radius);
    }
    // The half sides may be at an angle, so their absolute parts are summed to get an upright box
    // around the quad.
    const glm::vec3 reach(std::abs(decal.axes.x) + std::abs(decal.axes.z), 0.1f,
                          std::abs(decal.axes.y) + std::abs(decal.axes.w));
    if (frustum.Intersects(Aabb{decal.centre - reach, decal.centre + reach})) out.push_back(decal);
  }
}

void CollectBlobShadows(const SubmissionList& submissions, const Frustum& frustum, glm::vec3 eye, float distance,
                        std::vector<GroundDecal>& out) {
  out.clear();
  for (std::size_t i = 0; i < submissions.Size(); ++i) {
    const Aabb& box = submissions.Bounds(i);
    const glm::vec3 size = box.max - box.min;
    if (box.Empty() || box.min.y > kBlobHighestBottom || size.y < kBlobLowestHeight) continue;
    // The limit applies to half the footprint, so boxes up to 7 wide in x and z pass.
    if (size.x > 2.0f * kBlobWidest || size.z > 2.0f * kBlobWidest || std::max(size.x, size.z) < 0.05f) continue;
    const glm::vec3 centre = box.Center();
    if (glm::length(glm::vec2(centre.x - eye.x, centre.z - eye.z)) > distance || !frustum.Intersects(box)) continue;
    GroundDecal blob;
    // A box sunk below y = 0 still gets its blob just above that height.
    blob.centre = glm::vec3(centre.x, std::max(box.min.y, 0.0f) + kLift, centre.z);
    // A little wider than the box, for the soft edge.
    blob.axes = glm::vec4(size.x * 0.65f + 0.15f, 0.0f, 0.0f, size.z * 0.65f + 0.15f);
    blob.color = glm::vec4(0.0f, 0.0f, 0.0f, kBlobDarkness);
    out.push_back(blob);
  }
}

}  // namespace engine
