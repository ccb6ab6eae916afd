#include "engine/ui/Layout.h"

#include <cmath>

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/SafeArea.h"

namespace engine {
namespace {

// An element's layout rect in its parent's unscaled space, and the mapping p -> offset + scale*p
// from that space to canvas space that its own and its ancestors' scales make.
struct Placement {
  Rect layout;
  glm::vec2 scale{1.0f};
  glm::vec2 offset{0.0f};
};

Placement Place(const Object& element, glm::vec2 screenSize) {
  const Object* parent = element.Parent();
  if (const Canvas* canvas = element.GetComponent<Canvas>(); canvas != nullptr || parent == nullptr) {
    if (canvas == nullptr) return Placement{Rect{{0.0f, 0.0f}, screenSize}, glm::vec2(1.0f), glm::vec2(0.0f)};
    // Canvas space keeps its origin at the screen's corner; the canvas's own rect is its area.
    const Rect area = CanvasArea(*canvas, screenSize);
    const float factor = canvas->ScaleFactor(area.size);
    return Placement{Rect{area.min / factor, area.size / factor}, glm::vec2(1.0f), glm::vec2(0.0f)};
  }
  const Placement outer = Place(*parent, screenSize);
  const RectTransform* rt = element.GetComponent<RectTransform>();
  Rect box = outer.layout;
  if (rt != nullptr && rt->fillScreen) {
    const Canvas* canvas = OwningCanvas(element);
    box = Rect{{0.0f, 0.0f}, screenSize / (canvas ? CanvasScale(*canvas, screenSize) : 1.0f)};
  }
  Rect layout = box;
  glm::vec2 pivotPoint = box.Center();
  if (rt != nullptr) {
    const glm::vec2 anchorLow = box.min + rt->anchorMin * box.size;
    const glm::vec2 anchorHigh = box.min + rt->anchorMax * box.size;
    layout.size = (anchorHigh - anchorLow) + rt->sizeDelta;
    const glm::vec2 reference = anchorLow + (anchorHigh - anchorLow) * rt->pivot;
    layout.min = reference + rt->anchoredPosition - rt->pivot * layout.size;
    pivotPoint = layout.min + rt->pivot * layout.size;
  }
  const glm::vec2 own(element.transform.localScale.x, element.transform.localScale.y);
  Placement placement;
  placement.layout = layout;
  placement.scale = outer.scale * own;
  // Scaling around the pivot: p -> outer(pivot + own * (p - pivot)).
  placement.offset = outer.offset + outer.scale * pivotPoint - placement.scale * pivotPoint;
  return placement;
}

}  // namespace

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

Rect CanvasRect(const Object& element, glm::vec2 screenSize) {
  const Placement p = Place(element, screenSize);
  glm::vec2 a = p.offset + p.scale * p.layout.min;
  glm::vec2 b = p.offset + p.scale * p.layout.Max();
  return Rect{glm::min(a, b), glm::abs(b - a)};
}

Rect ScreenRect(const Object& element, glm::vec2 screenSize) {
  const Canvas* canvas = OwningCanvas(element);
  const float factor = canvas ? CanvasScale(*canvas, screenSize) : 1.0f;
  const Rect r = CanvasRect(element, screenSize);
  return Rect{r.min * factor, r.size * factor};
}

float GroupAlpha(const Object& element) {
  float alpha = 1.0f;
  for (const Object* at = &element; at != nullptr; at = at->Parent()) {
    if (const CanvasGroup* group = at->GetComponent<CanvasGroup>(); group && group->Enabled()) alpha *= group->alpha;
  }
  return alpha;
}

}  // namespace engine
