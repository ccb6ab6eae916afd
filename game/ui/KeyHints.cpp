/*
 * Keeps the key names on screen in step with the bindings and with the device used last. KeyLabel
 * is the common lookup, and its empty result means "no key to show": a KeyHint then hides its cap,
 * and a KeyHintText falls back to its touch wording. Both ask again in each LateUpdate instead of
 * listening for changes, and rewrite their text only when it differs. AddKeyCap and AddKeyHintText
 * build and connect the components but leave the first label to that update.
 */
#include "game/ui/KeyHints.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Utf8.h"
#include "engine/core/World.h"
#include "engine/input/ControlNames.h"
#include "engine/input/InputSystem.h"
#include "game/ui/Caption.h"
#include "game/ui/Kit.h"

namespace kit {
namespace {

constexpr float kCapHeight = 52.0f;

// The cap grows with its label: "Q" is square, "D-pad ←" is wide.
float CapWidth(const std::string& label) {
  // Counts characters, not bytes, as an arrow takes three bytes in UTF-8. "Q" gives 22 + 21 = 43,
  // raised to 52; "Esc" gives 85.
  const float characters = static_cast<float>(engine::DecodeUtf8(label).size());
  return std::max(kCapHeight, 22.0f + 21.0f * characters);
}

// A text in capitals ("PRESS {key} TO START") names its key in capitals too.
std::string InCapitalsOf(const std::string& text, std::string key) {
  const bool capitals = std::none_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
  if (capitals) {
    for (char& c : key) {
      // Only ASCII letters change, so the bytes of an arrow stay intact.
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
  }
  return key;
}

}  // namespace

std::string KeyLabel(const engine::InputSystem& input, const std::string& name, float sign) {
  const engine::InputDevice device = input.LastDevice();
  if (device != engine::InputDevice::Keyboard && device != engine::InputDevice::Pad) return {};
  const std::optional<std::string> control = input.FirstControl(name, device, sign);
  return control ? engine::ControlLabel(*control) : std::string();
}

void KeyHint::LateUpdate() {
  engine::Object* object = cap.Get();
  engine::Text* text = label.Get();
  if (object == nullptr || text == nullptr) return;
  const std::string key = KeyLabel(engine::InputSystem::Of(GetWorld()), input, sign);
  object->SetActive(!key.empty());
  // An unchanged label needs no new width; a hidden cap keeps its old one.
  if (key.empty() || text->text == key) return;
  text->text = key;
  object->GetComponent<engine::RectTransform>()->sizeDelta.x = CapWidth(key);
}

void KeyHintText::LateUpdate() {
  engine::Text* text = GetObject().GetComponent<engine::Text>();
  if (text == nullptr) return;
  const std::string key = KeyLabel(engine::InputSystem::Of(GetWorld()), input);
  std::string wanted = key.empty() ? std::string() : Resolve(keys);
  if (const std::size_t at = wanted.find("{key}"); at != std::string::npos) {
    // The case test leaves out the placeholder, whose own small letters would make every text fail
    // it.
    wanted.replace(at, 5, InCapitalsOf(wanted.substr(0, at) + wanted.substr(at + 5), key));
  } else {
    wanted = Resolve(touch);  // a language without the keys' words says the touch ones
  }
  if (text->text != wanted) text->text = wanted;
}

KeyHint& AddKeyCap(engine::Object& button, const std::string& input, glm::vec2 corner, float sign) {
  // Half over the button's corner, like a badge; it takes no taps.
  const glm::vec2 inward = (glm::vec2(0.5f) - corner) * (kCapHeight * 0.5f);
  engine::Object& cap = Element(button, "KeyCap", Place{corner, inward, {kCapHeight, kCapHeight}, {0.5f, 0.5f}});
  AddImage(cap, palette::kShadow, 12.0f).raycastTarget = false;
  engine::Object& top = Element(cap, "Top", Place::Inset(0.0f, 0.0f, 6.0f, 0.0f));
  AddImage(top, palette::kField, 12.0f).raycastTarget = false;
  engine::Text& text =
      Label(top, "Key", Place::Fill(4.0f), "", type::kSmall, palette::kTextOnAccent, engine::TextAlign::Center, true);
  Fit(text);
  // Hidden until LateUpdate finds a key for it.
  cap.SetActive(false);
  KeyHint& hint = button.AddComponent<KeyHint>();
  hint.input = input;
  hint.sign = sign;
  hint.cap = &cap;
  hint.label = &text;
  return hint;
}

KeyHintText& AddKeyHintText(engine::Text& text, const std::string& input, const Caption& touch, const Caption& keys) {
  engine::Object& object = text.GetObject();
  // The hint translates the text itself, in both of its forms.
  if (TermText* term = object.GetComponent<TermText>()) object.GetWorld().Destroy(*term);
  KeyHintText& hint = object.AddComponent<KeyHintText>();
  hint.input = input;
  hint.touch = touch;
  hint.keys = keys;
  return hint;
}

}  // namespace kit
