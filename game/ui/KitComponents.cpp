/*
 * Keeps the kit's widgets in step with their state by looking at it every frame instead of being
 * told of changes. ButtonLook and ProgressBar rewrite colours and positions in LateUpdate, so
 * values set on those images from outside do not last. FitText remembers its last text and box and
 * measures again only when one changes. References to other parts may be empty and are checked
 * before use.
 */
#include "game/ui/KitComponents.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/text/Font.h"
#include "engine/render/text/TextLayout.h"
#include "engine/ui/Layout.h"
#include "game/ui/Style.h"

namespace kit {
namespace {

// How long a keyboard or pad press shows the button sunk in.
constexpr double kClickFlash = 0.12;
// One grey pair serves all tones, so a disabled button looks the same whatever its kind.
constexpr glm::vec4 kDisabledFace = Hex(0x6A7294);
constexpr glm::vec4 kDisabledLip = Hex(0x3A4060);

}  // namespace

void ButtonLook::Start() {
  if (engine::Button* button = GetObject().GetComponent<engine::Button>()) {
    button->onClick.Add(this, [this] { clickedAt_ = GetWorld().Time(); });
  }
}

// The click handler captures this component, so it must not outlive it.
void ButtonLook::OnDestroy() {
  if (engine::Button* button = GetObject().GetComponent<engine::Button>()) button->onClick.Remove(this);
}

// Disabled wins over pressed, and an object without a button counts as disabled.
ButtonLook::State ButtonLook::CurrentState() const {
  const engine::Button* button = GetObject().GetComponent<engine::Button>();
  if (button == nullptr || !button->interactable || !button->Enabled()) return State::Disabled;
  // A click at 2.00 s shows as pressed until 2.12 s; a negative clickedAt_ means no click yet.
  const bool flashing = clickedAt_ >= 0.0 && GetWorld().Time() - clickedAt_ < kClickFlash;
  return button->IsPressed() || flashing ? State::Pressed : State::Normal;
}

void ButtonLook::LateUpdate() {
  const State state = CurrentState();
  engine::Object* faceObject = face.Get();
  if (engine::Image* lip = GetObject().GetComponent<engine::Image>()) {
    lip->color = state == State::Disabled ? kDisabledLip : lipColor;
  }
  if (faceObject != nullptr) {
    if (engine::Image* image = faceObject->GetComponent<engine::Image>()) {
      switch (state) {
        case State::Normal: image->color = faceColor; break;
        case State::Pressed: image->color = glm::vec4(glm::vec3(faceColor) * 0.86f, faceColor.a); break;
        case State::Disabled: image->color = kDisabledFace; break;
      }
    }
    // The face is inset by the lip at the bottom, so it rests half a lip above centre. With a lip
    // of 9 it moves from 4.5 to -2.7, leaving 1.8 of the lip in view.
    if (auto* rect = faceObject->GetComponent<engine::RectTransform>()) {
      // The face stands on the lip; pressed, it sinks most of the way down.
      rect->anchoredPosition.y = lipDepth * (state == State::Pressed ? -0.3f : 0.5f);
    }
  }
  if (engine::CanvasGroup* group = content.Get()) group->alpha = state == State::Disabled ? 0.5f : 1.0f;
}

// Without this a copied button would go on moving the original's face.
void ButtonLook::OnCloned(const engine::CloneMap& map) {
  map.Remap(face);
  map.Remap(content);
}

// Applies at once; a direct write to value shows at the next LateUpdate.
void ProgressBar::SetValue(float fraction) {
  value = fraction;
  Apply();
}

void ProgressBar::Apply() {
  engine::Object* object = fill.Get();
  if (object == nullptr) return;
  // NaN passes through clamp unchanged, so non-finite values are caught first and show an empty
  // bar.
  const float shown = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
  if (auto* rect = object->GetComponent<engine::RectTransform>()) rect->anchorMax.x = shown;
  object->SetActive(shown > 0.0f);
  if (colorByValue) {
    if (engine::Image* image = object->GetComponent<engine::Image>()) {
      // The limits are exclusive: exactly 0.25 takes halfColor and exactly 0.5 fullColor.
      image->color = shown < lowBelow ? lowColor : shown < halfBelow ? halfColor : fullColor;
    }
  }
}

void FitText::LateUpdate() {
  engine::Text* text = GetObject().GetComponent<engine::Text>();
  if (text == nullptr) return;
  // The box in canvas units at its full size (pop-in scales do not count).
  const engine::Rect rect = engine::CanvasRect(GetObject(), glm::vec2(1920.0f, 1080.0f));
  float scale = 1.0f;
  // Collects the scales up to the canvas, to be divided out of the measured box.
  for (const engine::Object* at = &GetObject(); at && !at->GetComponent<engine::Canvas>(); at = at->Parent()) {
    scale *= at->transform.localScale.x;
  }
  // A label scaled to nothing has no usable box; it is fitted once it has grown.
  if (scale <= 0.0f) return;
  const glm::vec2 box = rect.size / scale;
  if (text->text == fittedText_ && glm::all(glm::lessThan(glm::abs(box - fittedBox_), glm::vec2(0.5f)))) return;
  fittedText_ = text->text;
  fittedBox_ = box;
  const engine::Font* font = engine::DefaultFont(text->bold);
  if (font == nullptr || text->text.empty()) return;
  engine::TextStyle style;
  style.size = maxSize;
  style.wrap = false;
  const float width = engine::LayoutText(*font, text->text, style, glm::vec2(1e6f)).size.x;
  // Widths grow in step with the size; a little room is kept at the ends.
  const float fits = width > 0.0f ? maxSize * box.x * 0.96f / width : maxSize;
  // Text 300 wide at 42 in a box of 200 gets 42 * 200 * 0.96 / 300 = 26.9. The inner min keeps the
  // bounds in order when maxSize is below minSize.
  text->fontSize = std::clamp(fits, std::min(minSize, maxSize), maxSize);
}

void LoadingDots::Update() {
  const double time = GetWorld().Time();
  for (std::size_t i = 0; i < dots.size(); ++i) {
    engine::Object* dot = dots[i].Get();
    if (dot == nullptr) continue;
    // Each dot trails the one before by 0.18 of a period. Early on this is negative, so -0.18 is
    // wrapped to 0.82 below.
    const double phase = std::fmod(time / period - 0.18 * static_cast<double>(i), 1.0);
    const float swell = static_cast<float>(std::max(0.0, std::sin((phase < 0 ? phase + 1 : phase) * 2.0 * 3.14159265)));
    dot->transform.localScale = glm::vec3(0.65f + 0.35f * swell);
  }
}

}  // namespace kit
