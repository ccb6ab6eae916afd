#pragma once
// The CPU side of drawing meshes, free of GL: the frame's submitted instances, and for each
// view the instances that survive frustum culling, ordered and grouped into instanced batches
// (one per mesh and texture within a distance band) ready for the GPU to draw in order.
//
// Far textured instances (all of their box beyond `plainBeyond`) are drawn untextured, tinted
// with the colour given for that (the tint times the texture's average colour).
//
// Order: instances go into distance bands (up to 16 metres from the eye, then each band twice
// as deep as the one before); the bands are drawn near to far, and inside a band the batches by their nearest instance,
// instances in a batch nearest first. Roughly front to back, so the depth test turns hidden fragments away before they
// are shaded, at one draw per mesh and texture per band.
#include <cstdint>
#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/RenderIds.h"
#include "engine/render/camera/CameraView.h"
#include "engine/render/mesh/Bounds.h"

namespace engine {

// What the GPU reads per instance.
struct InstanceData {
  glm::mat4 model;
  glm::vec4 tint;
  float emission = 0.0f;  // the share of its colour it gives off
};

// A frame's submissions, as parallel arrays. `mesh` is the caller's index for a mesh (the
// renderer's GPU copy); instances of equal mesh and texture can share a draw.
class SubmissionList {
 public:
  // `plainTint`: the tint to draw with when it is drawn without its texture (far away).
  void Add(std::uint32_t mesh, TextureId texture, const glm::mat4& model, glm::vec4 tint, const Aabb& worldBounds);
  void Add(std::uint32_t mesh, TextureId texture, const glm::mat4& model, glm::vec4 tint, const Aabb& worldBounds,
           glm::vec4 plainTint, float emission = 0.0f);
  void Clear();
  std::size_t Size() const { return keys_.size(); }
  bool Empty() const { return keys_.empty(); }

  std::uint64_t Key(std::size_t i) const { return keys_[i]; }
  const InstanceData& Instance(std::size_t i) const { return instances_[i]; }
  const Aabb& Bounds(std::size_t i) const { return bounds_[i]; }
  glm::vec4 PlainTint(std::size_t i) const { return plainTints_[i]; }

 private:
  std::vector<std::uint64_t> keys_;  // mesh << 32 | texture
  std::vector<InstanceData> instances_;
  std::vector<Aabb> bounds_;
  std::vector<glm::vec4> plainTints_;
};

// One instanced draw: `count` instances of a mesh from `first` on in the view's instance list.
struct InstanceBatch {
  std::uint32_t mesh;
  TextureId texture;
  std::uint32_t first;
  std::uint32_t count;
};

struct ViewBatches {
  std::vector<InstanceData> instances;  // every visible instance, in draw order
  std::vector<InstanceBatch> batches;   // in draw order; together they cover `instances`
  int culled = 0;                       // submissions outside the frustum
  int plain = 0;                        // textured submissions drawn plain
};

// The band of an instance whose box centre is `distance` metres from the eye: 0 up to 16 m,
// then one more for each doubling, at most 7.
int DistanceBand(float distance);

// Keeps its buffers from view to view, so a steady scene allocates nothing per frame.
class InstanceBatcher {
 public:
  // Culls the submissions against the frustum and batches what is left, as seen from `eye`.
  // The answer stays valid until the next call.
  const ViewBatches& Build(const SubmissionList& submissions, const Frustum& frustum, glm::vec3 eye,
                           float plainBeyond = std::numeric_limits<float>::infinity());

 private:
  struct Visible {
    std::uint64_t key;
    float distance;  // band * 1e6 + metres to the box's centre: sorts by band first
    int band;
    std::uint32_t index;
    bool plain;
  };
  // Runs of one key within one band; `first` indexes `visible_` until the instances are laid out.
  struct Run {
    std::uint64_t key;
    std::uint32_t first, count;
    float nearest;
  };
  std::vector<Visible> visible_;
  std::vector<Run> runs_;
  ViewBatches out_;
};

}  // namespace engine
