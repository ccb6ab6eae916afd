/*
 * Turns anchors, pivots, sizes and scales into rectangles. Place climbs from an element to the
 * nearest canvas, PlaceCanvas starts the chain there, and PlaceIn adds one level at a time on the
 * way back down; CanvasRect and ScreenRect read the result. Nothing is kept here between calls, so
 * each query walks the ancestors again.
 */
#include "engine/ui/Layout.h"

#include <cmath>

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/SafeArea.h"

namespace engine {
namespace {

// A nested canvas ends the climb, so the rects and scales above it have no effect on it. A root
// without a canvas gets the screen in plain pixels.
Placement Place(const Object& element, glm::vec2 screenSize) {
  if (const Canvas* canvas = element.GetComponent<Canvas>()) return PlaceCanvas(*canvas, screenSize);
  if (element.Parent() == nullptr) {
    const Rect screen{{0.0f, 0.0f}, screenSize};
    return Placement{screen, glm::vec2(1.0f), glm::vec2(0.0f), screen};
  }
  return PlaceIn(Place(*element.Parent(), screenSize), element);
}

}  // namespace

Placement PlaceCanvas(const Canvas& canvas, glm::vec2 screenSize) {
  // Canvas space keeps its origin at the screen's corner; the canvas's own rect is its area.
  const Rect area = CanvasArea(canvas, screenSize);
  const float factor = canvas.ScaleFactor(area.size);
  // With a factor of 2, an area at (0, 100) sized 1920 x 980 becomes (0, 50) sized 960 x 490. The
  // area's offset stays in the rect, so multiplying by the factor is enough to get back to pixels.
  return Placement{Rect{area.min / factor, area.size / factor}, glm::vec2(1.0f), glm::vec2(0.0f),
                   Rect{{0.0f, 0.0f}, screenSize / factor}};
}

Placement PlaceIn(const Placement& outer, const Object& element) {
  const RectTransform* rt = element.GetComponent<RectTransform>();
  const Rect& box = rt != nullptr && rt->fillScreen ? outer.screen : outer.layout;
  Rect layout = box;
  glm::vec2 pivotPoint = box.Center();
  if (rt != nullptr) {
    const glm::vec2 anchorLow = box.min + rt->anchorMin * box.size;
    const glm::vec2 anchorHigh = box.min + rt->anchorMax * box.size;
    // Anchors at 0 and 1 in a box 200 wide with sizeDelta -20 give 180; with equal anchors
    // sizeDelta is the size itself.
    layout.size = (anchorHigh - anchorLow) + rt->sizeDelta;
    const glm::vec2 reference = anchorLow + (anchorHigh - anchorLow) * rt->pivot;
    // In that box, anchors and pivot at 0.5, width 100 and anchoredPosition 10 give a left edge of
    // 100 + 10 - 50 = 60 and a pivot point of 110.
    layout.min = reference + rt->anchoredPosition - rt->pivot * layout.size;
    pivotPoint = layout.min + rt->pivot * layout.size;
  }
  const glm::vec2 own(element.transform.localScale.x, element.transform.localScale.y);
  Placement placement;
  placement.layout = layout;
  // Half scale around pivot 110 in an unscaled parent gives offset 55, so edges 60 and 160 land on
  // 85 and 135.
  placement.scale = outer.scale * own;
  // Scaling around the pivot: p -> outer(pivot + own * (p - pivot)).
  placement.offset = outer.offset + outer.scale * pivotPoint - placement.scale * pivotPoint;
  placement.screen = outer.screen;
  return placement;
}

Rect Placement::InCanvas() const {
  const glm::vec2 a = offset + scale * layout.min;
  const glm::vec2 b = offset + scale * layout.Max();
  // A negative scale swaps the corners, hence the minimum and the absolute size.
  return Rect{glm::min(a, b), glm::abs(b - a)};
}

std::vector<Canvas*> CanvasesInDrawOrder(const World& world) {
  std::vector<Canvas*> canvases = world.FindObjectsOfType<Canvas>();
  std::erase_if(canvases, [](const Canvas* canvas) { return !canvas->IsActiveAndEnabled(); });
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return canvases;
}

Canvas* OwningCanvas(const Object& element) { return element.GetComponentInParent<Canvas>(); }

Rect CanvasArea(const Canvas& canvas, glm::vec2 screenSize) {
  const Rect screen{glm::vec2(0.0f), screenSize};
  if (!canvas.followSafeArea) return screen;
  const SafeArea* safeArea = canvas.GetWorld().FindSystem<SafeArea>();
  return safeArea != nullptr ? safeArea->Area(screenSize) : screen;
}

float CanvasScale(const Canvas& canvas, glm::vec2 screenSize) {
  return canvas.ScaleFactor(CanvasArea(canvas, screenSize).size);
}

Rect CanvasRect(const Object& element, glm::vec2 screenSize) { return Place(element, screenSize).InCanvas(); }

Rect ScreenRect(const Object& element, glm::vec2 screenSize) {
  const Canvas* canvas = OwningCanvas(element);
  // Must be the factor PlaceCanvas divided by, or the rect would not return to pixels.
  const float factor = canvas ? CanvasScale(*canvas, screenSize) : 1.0f;
  const Rect r = CanvasRect(element, screenSize);
  return Rect{r.min * factor, r.size * factor};
}

float GroupAlpha(const Object& element) {
  float alpha = 1.0f;
  for (const Object* at = &element; at != nullptr; at = at->Parent()) {
    // A disabled group is passed over, and a canvas on the way does not stop the walk.
    if (const CanvasGroup* group = at->GetComponent<CanvasGroup>(); group && group->Enabled()) alpha *= group->alpha;
  }
  return alpha;
}

}  // namespace engine
