/*
 * Turns a frame's submissions into instanced draws for one view. Submissions sit in parallel
 * arrays with mesh and texture packed into one 64-bit key; Build culls them, sorts the survivors
 * by band and key, cuts that order into runs of one key, sorts the runs by distance and copies the
 * instances out so each batch is one contiguous range.
 */
#include "engine/render/frame/InstanceBatcher.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SubmissionList::Add(std::uint32_t mesh, TextureId texture, const glm::mat4& model, glm::vec4 tint,
                         const Aabb& worldBounds) {
  Add(mesh, texture, model, tint, worldBounds, tint);
}

void SubmissionList::Add(std::uint32_t mesh, TextureId texture, const glm::mat4& model, glm::vec4 tint,
                         const Aabb& worldBounds, glm::vec4 plainTint, float emission) {
  keys_.push_back((static_cast<std::uint64_t>(mesh) << 32) | texture);
  instances_.push_back(InstanceData{model, tint, emission});
  bounds_.push_back(worldBounds);
  plainTints_.push_back(plainTint);
}

void SubmissionList::Clear() {
  keys_.clear();
  instances_.clear();
  bounds_.clear();
  plainTints_.clear();
}

int DistanceBand(float distance) {
  // Anything nearer than 8 m counts as 8, which keeps the logarithm from going negative. 100 m
  // gives log2(12.5) = 3.6, so band 3; from 1024 m on it is band 7.
  return std::clamp(static_cast<int>(std::log2(std::max(distance, 8.0f) / 8.0f)), 0, 7);
}

const ViewBatches& InstanceBatcher::Build(const SubmissionList& submissions, const Frustum& frustum, glm::vec3 eye,
                                          float plainBeyond) {
  out_.instances.clear();
  out_.batches.clear();
  out_.culled = 0;
  out_.plain = 0;
  visible_.clear();
  for (std::uint32_t index = 0; index < submissions.Size(); ++index) {
    const Aabb& box = submissions.Bounds(index);
    if (!frustum.Intersects(box)) {
      ++out_.culled;
      continue;
    }
    const float distance = glm::length(box.Center() - eye);
    const int band = DistanceBand(distance);
    std::uint64_t key = submissions.Key(index);
    const bool textured = (key & 0xffffffffu) != 0;
    // Measured to the box's nearest point (zero with the eye inside), so a large box whose centre
    // is far keeps its texture while part of it is near.
    const bool plain = textured && glm::distance(glm::clamp(eye, box.min, box.max), eye) > plainBeyond;
    if (plain) {
      // With the texture half cleared, it can share a batch with untextured instances of the same
      // mesh.
      key &= ~std::uint64_t{0xffffffffu};
      ++out_.plain;
    }
    visible_.push_back(Visible{key, static_cast<float>(band) * 1e6f + distance, band, index, plain});
  }
  std::sort(visible_.begin(), visible_.end(), [](const Visible& a, const Visible& b) {
    if (a.band != b.band) return a.band < b.band;
    return a.key != b.key ? a.key < b.key : a.distance < b.distance;
  });

  std::vector<Run>& runs = runs_;
  runs.clear();
  for (std::uint32_t i = 0; i < visible_.size(); ++i) {
    // One key can end a band and start the next, so the band is compared too; a run already exists
    // by then, so i is at least 1.
    if (runs.empty() || runs.back().key != visible_[i].key || visible_[i].band != visible_[i - 1].band) {
      runs.push_back(Run{visible_[i].key, i, 0, visible_[i].distance});
    }
    ++runs.back().count;
  }
  // Within a band, groups by their nearest instance (the band is part of `nearest`).
  std::stable_sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.nearest < b.nearest; });

  out_.instances.reserve(visible_.size());
  out_.batches.reserve(runs.size());
  for (const Run& run : runs) {
    const auto first = static_cast<std::uint32_t>(out_.instances.size());
    for (std::uint32_t i = run.first; i < run.first + run.count; ++i) {
      // A copy, so swapping in the plain tint leaves the submission as it was for another view.
      InstanceData instance = submissions.Instance(visible_[i].index);
      if (visible_[i].plain) instance.tint = submissions.PlainTint(visible_[i].index);
      out_.instances.push_back(instance);
    }
    out_.batches.push_back(InstanceBatch{static_cast<std::uint32_t>(run.key >> 32),
                                         static_cast<TextureId>(run.key & 0xffffffffu), first, run.count});
  }
  return out_;
}

}  // namespace engine
