#pragma once
// The UI model shared by headless runs and the window: rect transforms, canvases, canvas
// groups, images, texts, buttons, dropdowns and the one input dispatcher. Drawing lives in the
// renderer; here is only state, layout and hit testing.
//
// Canvas space: origin at the bottom left of the screen, y up, in reference pixels of the
// canvas (the screen size divided by the canvas scale factor).
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"

namespace engine {

class RectTransform : public Component {
 public:
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 sizeDelta{100.0f};
  // Laid out against the whole screen rather than its parent: a backdrop, which stretched over
  // only the safe area (SafeArea.h) would leave strips beside the banners undimmed.
  bool fillScreen = false;

  // Convenience for layouts: anchors at one point, a fixed size.
  void Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec2 pivotPoint = glm::vec2(0.5f)) {
    anchorMin = anchorMax = anchor;
    anchoredPosition = position;
    sizeDelta = size;
    pivot = pivotPoint;
  }
  // Stretches over the whole parent, inset by `inset` on each side.
  void Stretch(float inset = 0.0f) {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    anchoredPosition = glm::vec2(0.0f);
    sizeDelta = glm::vec2(-2.0f * inset);
  }
};

// Scales its rect-transform tree from a reference resolution to the screen, or to the safe
// area of the screen (SafeArea.h) when it follows that.
class Canvas : public Component {
 public:
  enum class ScreenMatch {
    WidthOrHeight,  // by matchWidthOrHeight
    Expand,         // the smaller ratio: the whole reference resolution fits, the longer side grows
  };
  glm::vec2 referenceResolution{1920.0f, 1080.0f};
  ScreenMatch screenMatch = ScreenMatch::WidthOrHeight;
  float matchWidthOrHeight = 0.5f;  // 0: follow width, 1: follow height, between: blend in log space
  int sortingOrder = 0;
  bool followSafeArea = false;

  // Reference pixels to pixels for an area of that size (Layout.h's CanvasScale gives the one
  // in use, for the area the canvas lays out in).
  float ScaleFactor(glm::vec2 areaSize) const;
};

class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

// Something drawn that can also catch taps.
class Graphic : public Component {
 public:
  glm::vec4 color{1.0f};
  bool raycastTarget = true;
};

class Image : public Graphic {
 public:
  std::string sprite;  // texture name; empty: a solid colour
  float cornerRadius = 0.0f;
};

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }
  std::string text;
  float fontSize = 36.0f;
  TextAlign alignment = TextAlign::Center;
  bool bold = false;
};

class Button : public Component {
 public:
  Button() = default;
  Button(const Button& other)
      : Component(other),
        interactable(other.interactable),
        normalTint(other.normalTint),
        pressedTint(other.pressedTint),
        disabledTint(other.disabledTint) {}

  bool interactable = true;
  glm::vec4 normalTint{1.0f};
  glm::vec4 pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
  glm::vec4 disabledTint{0.78f, 0.78f, 0.78f, 0.5f};
  Event<> onClick;
  // Held buttons (pedals): how many pointers press it now.
  int pressCount = 0;
  bool IsPressed() const { return pressCount > 0; }

  // The tint a renderer applies to the button's image.
  glm::vec4 CurrentTint() const;
  void Click() { onClick.Raise(); }
};

class Dropdown : public Component {
 public:
  Dropdown() = default;
  Dropdown(const Dropdown& other)
      : Component(other), options(other.options), value(other.value), interactable(other.interactable) {}

  std::vector<std::string> options;
  int value = 0;
  bool interactable = true;
  bool expanded = false;
  Event<int> onValueChanged;

  // Sets the selection; a change notifies the listeners.
  void SetValue(int index);
  void SetValueWithoutNotify(int index);
  // The open list's entry rects (canvas space), one below another under the dropdown.
  std::vector<Rect> EntryRects(const Rect& own) const;
};

// The one component that delivers pointer input to the UI; switching it off (SetEnabled
// false) drops every tap and every key or pad press meant for the UI.
//
// It also holds the keyboard and gamepad focus that UiFocus moves: the selected button or
// dropdown, and whether it is shown (from the first navigation key until a pointer is used).
// The painter rings the shown one.
class EventSystem : public Component {
 public:
  Ref<Object> selected;
  bool showSelected = false;
  int selectedEntry = -1;  // in an open dropdown: the highlighted entry
  glm::vec4 selectionColor{1.0f, 1.0f, 1.0f, 1.0f};
  float selectionWidth = 6.0f;  // canvas reference pixels around the element
};

}  // namespace engine
