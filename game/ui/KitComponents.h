#pragma once
// Small components behind the kit's widgets: the pressed and disabled look of buttons, the
// fill of progress bars and the pulse of loading dots. They only move and tint their own
// parts, every frame, headless or not.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"

namespace kit {

// On a kit button: the face sinks onto its lip while the button is held (and for a moment
// after a keyboard press), and turns grey with a faded label while it is not interactable.
class ButtonLook : public engine::Component {
 public:
  glm::vec4 faceColor{1.0f};
  glm::vec4 lipColor{1.0f};
  float lipDepth = 9.0f;
  engine::Ref<engine::Object> face;
  engine::Ref<engine::CanvasGroup> content;  // label and icon

  void Start() override;
  void OnDestroy() override;
  void LateUpdate() override;
  void OnCloned(const engine::CloneMap& map) override;

  enum class State { Normal, Pressed, Disabled };
  State CurrentState() const;

 private:
  double clickedAt_ = -1.0;
};

// A bar filled from the left to `value` (0..1); the fill may change colour as it empties.
class ProgressBar : public engine::Component {
 public:
  float value = 1.0f;
  engine::Ref<engine::Object> fill;
  bool colorByValue = false;  // full, half, low colours below
  glm::vec4 fullColor{0.18f, 0.77f, 0.44f, 1.0f};
  glm::vec4 halfColor{1.0f, 0.78f, 0.16f, 1.0f};
  glm::vec4 lowColor{0.94f, 0.27f, 0.31f, 1.0f};
  float halfBelow = 0.5f;
  float lowBelow = 0.25f;

  void SetValue(float fraction);
  void LateUpdate() override { Apply(); }
  void OnCloned(const engine::CloneMap& map) override { map.Remap(fill); }

 private:
  void Apply();
};

// Shrinks a one-line label's font (from `maxSize` down to `minSize`) until it fits its box:
// the same button carries "PLAY" in one language and a far longer word in another.
class FitText : public engine::Component {
 public:
  float maxSize = 42.0f;
  float minSize = 16.0f;
  void LateUpdate() override;

 private:
  std::string fittedText_;
  glm::vec2 fittedBox_{-1.0f};
};

// Dots that swell one after another while something loads.
class LoadingDots : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Object>> dots;
  float period = 1.0f;
  void Update() override;
  void OnCloned(const engine::CloneMap& map) override {
    for (auto& dot : dots) map.Remap(dot);
  }
};

}  // namespace kit
