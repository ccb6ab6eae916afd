/*
 * Holds the widget logic that needs no scene: canvas scale, button tint, dropdown selection and
 * list geometry.
 */
#include "engine/ui/Widgets.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Canvas::ScaleFactor(glm::vec2 areaSize) const {
  if (areaSize.x <= 0.0f || areaSize.y <= 0.0f || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) {
    return 1.0f;
  }
  if (screenMatch == ScreenMatch::Expand) {
    return std::min(areaSize.x / referenceResolution.x, areaSize.y / referenceResolution.y);
  }
  // Blending logarithms balances opposite ratios: twice the width at equal height with match 0.5
  // gives 2^0.5, about 1.41, not 1.5.
  const float logWidth = std::log2(areaSize.x / referenceResolution.x);
  const float logHeight = std::log2(areaSize.y / referenceResolution.y);
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

glm::vec4 Button::CurrentTint() const {
  // Disabled wins over pressed, even while a pointer still holds the button.
  if (!interactable) return disabledTint;
  return IsPressed() ? pressedTint : normalTint;
}

void Dropdown::SetValue(int index) {
  // With no options the clamp below would get an upper bound of -1, under its lower one.
  if (options.empty()) return;
  index = std::clamp(index, 0, static_cast<int>(options.size()) - 1);
  if (index == value) return;
  value = index;
  onValueChanged.Raise(value);
}

void Dropdown::SetValueWithoutNotify(int index) {
  if (options.empty()) return;
  value = std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

std::vector<Rect> Dropdown::EntryRects(const Rect& own) const {
  std::vector<Rect> rects;
  for (std::size_t i = 0; i < options.size(); ++i) {
    // With y up, entries step downwards: a dropdown at min.y 500 and 40 high puts them at 460, 420
    // and so on.
    rects.push_back(Rect{{own.min.x, own.min.y - own.size.y * static_cast<float>(i + 1)}, own.size});
  }
  return rects;
}

}  // namespace engine
