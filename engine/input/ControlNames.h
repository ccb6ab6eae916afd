#pragma once
// The names of device controls ("Key:W", "Pad:A", "PadAxis:TriggerRight" ...; InputSystem.h
// lists the devices): which ones are well formed, which a person presses, and the short label
// a key cap or a pad glyph shows for each.
#include <string>
#include <string_view>

namespace engine {

// "Key:" with a name, a pad button, a pad axis, a mouse button, a tilt axis or "Ui:" with an
// object name.
bool IsControlName(std::string_view control);
// Held by a person's hand: keys, pad buttons and axes, mouse buttons.
bool IsPersonControl(std::string_view control);
// Pressed like a button (so it can be bound by pressing it): keys, pad buttons, triggers.
bool IsButtonControl(std::string_view control);
bool IsKeyControl(std::string_view control);
bool IsPadControl(std::string_view control);  // a pad button or axis

// What a key cap or pad glyph shows: "Q", "Esc", "Enter", "←", "A", "LB", "RT", "D-pad ↑" ...
std::string ControlLabel(std::string_view control);

}  // namespace engine
