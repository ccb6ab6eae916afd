#pragma once
// One report of a device (or of code that stands in for one) to the input system: a control's
// new value, a pointer going down, moving or up, every control let go, the screen's new size.
// What an InputTap is shown, and what a recording of input keeps.
#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {

class InputSystem;

struct InputEvent {
  enum class Kind : std::uint8_t { Control, PointerDown, PointerMove, PointerUp, ReleaseAll, ScreenSize };
  Kind kind = Kind::Control;
  std::string_view control;  // Control: the control's name ("Key:W")
  float value = 0.0f;        // Control: its new value
  int pointer = 0;           // pointer events: mouse 0, fingers 1..n, taps of code -1
  glm::vec2 position{0.0f};  // pointer events: window pixels, origin top left; ScreenSize: the size
};

// Shown every report before the input system acts on it (a recorder of input).
class InputTap {
 public:
  virtual ~InputTap() = default;
  virtual void Seen(const InputSystem& input, const InputEvent& event) = 0;
};

}  // namespace engine
