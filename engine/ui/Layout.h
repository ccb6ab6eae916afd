#pragma once
// Where UI elements are on the screen.
#include <vector>

#include "engine/ui/Widgets.h"

namespace engine {

class Object;
class World;

// The active, enabled canvases in the order they are drawn (and hit from the top down): by
// sorting order, then scene order.
std::vector<Canvas*> CanvasesInDrawOrder(const World& world);

// The canvas an element belongs to (its nearest ancestor canvas), or nullptr.
Canvas* OwningCanvas(const Object& element);

// The screen pixels a canvas lays out in: the whole screen, or the safe area (SafeArea.h) for
// a canvas that follows it.
Rect CanvasArea(const Canvas& canvas, glm::vec2 screenSize);
// Reference pixels to screen pixels for that canvas on this screen.
float CanvasScale(const Canvas& canvas, glm::vec2 screenSize);

// The element's rect in canvas space, after anchors, pivot, size and the scale of it and its
// ancestors (scaling happens around each pivot).
Rect CanvasRect(const Object& element, glm::vec2 screenSize);

// An element's layout rect in its parent's unscaled space, and the map p -> offset + scale * p
// from that space to canvas space that its own and its ancestors' scales make. Walking a tree
// from its canvas down, each element's placement follows from its parent's in one step.
struct Placement {
  Rect layout;
  glm::vec2 scale{1.0f};
  glm::vec2 offset{0.0f};
  // The whole screen in canvas space, which an element that fills the screen lays out in (a
  // backdrop under the banners too).
  Rect screen;
  // The rect in canvas space.
  Rect InCanvas() const;
};
// A canvas's own placement: its area (CanvasArea), in reference pixels.
Placement PlaceCanvas(const Canvas& canvas, glm::vec2 screenSize);
// An element's placement within its parent's.
Placement PlaceIn(const Placement& parent, const Object& element);

// The same in screen pixels (origin bottom left, y up).
Rect ScreenRect(const Object& element, glm::vec2 screenSize);

// Product of the canvas groups' alphas above and on the element.
float GroupAlpha(const Object& element);

}  // namespace engine
