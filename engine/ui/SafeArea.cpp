/*
 * Finds the largest part of the screen that no registered cover overlaps and remembers the answer.
 * Area is the way in: when its cached answer no longer holds, it gathers the covers' pixel rects
 * through CoverRects and hands them to LargestClearRect. Layout code asks for this area while
 * CoverRects itself asks layout code for rects, so the two call into each other.
 */
#include "engine/ui/SafeArea.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"

namespace engine {
namespace {

// The part of `a` inside `b` (an empty size when they do not meet).
Rect Intersection(const Rect& a, const Rect& b) {
  const glm::vec2 low = glm::max(a.min, b.min);
  const glm::vec2 high = glm::min(a.Max(), b.Max());
  return Rect{low, glm::max(high - low, glm::vec2(0.0f))};
}

bool Overlap(const Rect& a, const Rect& b) {
  const Rect common = Intersection(a, b);
  // Rects that only share an edge do not overlap; the search relies on this, since its candidates
  // lie right against the covers.
  return common.size.x > 0.0f && common.size.y > 0.0f;
}

}  // namespace

void SafeArea::AddCover(Object& element) {
  if (std::find(covers_.begin(), covers_.end(), &element) == covers_.end()) covers_.emplace_back(&element);
  // No real screen has a negative size, so the next Area call must work the answer out afresh.
  lastScreen_ = glm::vec2(-1.0f);
}

void SafeArea::RemoveCover(const Object& element) {
  // References whose object is gone are dropped along with the one asked for.
  std::erase_if(covers_, [&](const Ref<Object>& cover) { return cover.Get() == &element || !cover; });
  lastScreen_ = glm::vec2(-1.0f);
}

std::vector<Rect> SafeArea::CoverRects(glm::vec2 screenSize) const {
  std::vector<Rect> rects;
  for (const Ref<Object>& ref : covers_) {
    const Object* cover = ref.Get();
    if (cover == nullptr || !cover->ActiveInHierarchy()) continue;
    const Canvas* canvas = OwningCanvas(*cover);
    // Skipping these canvases also ends the recursion: their layout would call Area again before
    // its cache is filled.
    if (canvas == nullptr || canvas->followSafeArea) continue;
    rects.push_back(ScreenRect(*cover, screenSize));
  }
  return rects;
}

Rect SafeArea::Area(glm::vec2 screenSize) const {
  const std::uint64_t frame = world_ != nullptr ? world_->FrameCount() : 0;
  const std::uint64_t structure = world_ != nullptr ? world_->StructureVersion() : 0;
  // Without a world the frame and structure stay 0, so only a new screen size or a changed cover
  // list refreshes the answer.
  if (screenSize != lastScreen_ || frame != lastFrame_ || structure != lastStructure_) {
    lastArea_ = LargestClearRect(Rect{glm::vec2(0.0f), screenSize}, CoverRects(screenSize));
    lastScreen_ = screenSize;
    lastFrame_ = frame;
    lastStructure_ = structure;
  }
  return lastArea_;
}

Rect SafeArea::LargestClearRect(const Rect& screen, std::span<const Rect> covers) {
  // The best rectangle has each side on a screen edge or on a cover's edge: try every choice.
  std::vector<Rect> inside;
  std::vector<float> xs{screen.min.x, screen.Max().x};
  std::vector<float> ys{screen.min.y, screen.Max().y};
  for (const Rect& cover : covers) {
    const Rect clipped = Intersection(cover, screen);
    if (clipped.size.x <= 0.0f || clipped.size.y <= 0.0f) continue;
    inside.push_back(clipped);
    xs.insert(xs.end(), {clipped.min.x, clipped.Max().x});
    ys.insert(ys.end(), {clipped.min.y, clipped.Max().y});
  }
  if (inside.empty()) return screen;
  for (std::vector<float>* edges : {&xs, &ys}) {
    // Sorted, distinct edges make each pair below a rectangle with a positive width and height.
    std::sort(edges->begin(), edges->end());
    edges->erase(std::unique(edges->begin(), edges->end()), edges->end());
  }
  const glm::vec2 centre = screen.Center();
  Rect best;
  float bestArea = 0.0f;
  float bestDistance = 0.0f;
  for (std::size_t left = 0; left < xs.size(); ++left) {
    for (std::size_t right = left + 1; right < xs.size(); ++right) {
      for (std::size_t bottom = 0; bottom < ys.size(); ++bottom) {
        for (std::size_t top = bottom + 1; top < ys.size(); ++top) {
          const Rect candidate{{xs[left], ys[bottom]}, {xs[right] - xs[left], ys[top] - ys[bottom]}};
          const float area = candidate.size.x * candidate.size.y;
          // Smaller candidates drop out before the costlier overlap test; equal ones go on to the
          // tie-break. On a 200 x 100 screen with a cover 100 x 20 at (50, 0), the strip above it
          // (200 x 80 = 16000) beats the column beside it (50 x 100 = 5000).
          if (area < bestArea) continue;
          if (std::any_of(inside.begin(), inside.end(), [&](const Rect& cover) { return Overlap(candidate, cover); })) {
            continue;
          }
          const glm::vec2 offset = candidate.Center() - centre;
          const float distance = glm::dot(offset, offset);
          // Distances are compared squared. On a full tie the earlier candidate stays, which is
          // the one further left, then lower.
          if (area > bestArea || distance < bestDistance) {
            best = candidate;
            bestArea = area;
            bestDistance = distance;
          }
        }
      }
    }
  }
  return bestArea > 0.0f ? best : screen;
}

}  // namespace engine
