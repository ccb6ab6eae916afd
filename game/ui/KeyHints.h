#pragma once
// What a button's key is, shown while the last input came from the keyboard or a pad: a small
// key cap by the button ("Q", "Esc", or the pad's "A", "RB") and texts that say "Press Q to
// answer" where fingers read "Tap to answer". They follow the bindings as the controls page
// changes them, and the device as the player changes it; a pointer hides them again.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"
#include "game/ui/Caption.h"

namespace engine {
class InputSystem;
}

namespace kit {

// The label of the first control bound to `input` (of the sign of `sign`, when not 0) on the
// device the last input came from; empty for a pointer, or when that device has none.
std::string KeyLabel(const engine::InputSystem& input, const std::string& name, float sign = 0.0f);

// On a button: shows its key cap, with the key's label, while the keys or a pad are in use.
class KeyHint : public engine::Component {
 public:
  std::string input;
  float sign = 0.0f;
  engine::Ref<engine::Object> cap;
  engine::Ref<engine::Text> label;

  void LateUpdate() override;
  void OnCloned(const engine::CloneMap& map) override {
    map.Remap(cap);
    map.Remap(label);
  }
};

// On a text: `touch` for fingers and mice, `keys` (with "{key}" where the key goes) while the
// keys or a pad are in use.
class KeyHintText : public engine::Component {
 public:
  std::string input;
  Caption touch;
  Caption keys;

  void LateUpdate() override;
};

// A key cap at a corner (0..1, y up) of `button`, for the input the button stands for.
KeyHint& AddKeyCap(engine::Object& button, const std::string& input, glm::vec2 corner = {1.0f, 1.0f},
                   float sign = 0.0f);
// Makes `text` say `keys` with the key of `input` while the keys are in use, else `touch`.
KeyHintText& AddKeyHintText(engine::Text& text, const std::string& input, const Caption& touch, const Caption& keys);

}  // namespace kit
