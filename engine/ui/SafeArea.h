#pragma once
// The safe area: the part of the screen that the UI may use, which is the whole screen less
// what something drawn over it keeps for itself (banners, a notch). Whoever draws such a thing
// publishes the element it draws as a cover; canvases that follow the safe area (Canvas::
// followSafeArea) lay out in the largest rectangle of the screen that no shown cover overlaps,
// so their content stays clear of the covers, centred in what is left, and follows the covers
// as they show and hide.
//
// Every element laid out asks for the area, so it is worked out once a frame for a screen
// size, and again when the object tree changes (a cover shown or hidden); a cover moved
// within a frame counts from the next one.
#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"

namespace engine {

class Object;

class SafeArea final : public System {
 public:
  void Attached(World& world) override { world_ = &world; }

  // A cover counts while it is active in the hierarchy; one in a canvas that follows the safe
  // area itself is ignored (it would move with what it covers).
  void AddCover(Object& element);
  void RemoveCover(const Object& element);

  // The safe area of a screen of that size, in screen pixels (origin bottom left, y up).
  Rect Area(glm::vec2 screenSize) const;
  // The screen rects of the shown covers.
  std::vector<Rect> CoverRects(glm::vec2 screenSize) const;

  // The largest rectangle of `screen` that overlaps none of `covers` (of equal areas, the one
  // whose centre is nearest the screen's); the whole screen when nothing is left.
  static Rect LargestClearRect(const Rect& screen, std::span<const Rect> covers);

 private:
  const World* world_ = nullptr;
  std::vector<Ref<Object>> covers_;
  // The last answer and what it holds for.
  mutable glm::vec2 lastScreen_{-1.0f};
  mutable std::uint64_t lastFrame_ = 0;
  mutable std::uint64_t lastStructure_ = 0;
  mutable Rect lastArea_;
};

}  // namespace engine
