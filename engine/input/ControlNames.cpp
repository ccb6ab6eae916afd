/*
 * Classifies control names by their device prefix and turns them into short labels. Everything
 * works on string views over constant tables, with no state, so the functions can be called in any
 * order. IsControlName is the strict check, looking the part after the prefix up in a table where
 * there is one; the other predicates look at the prefix or compare whole names. ControlLabel uses
 * the same tables for the text to show and falls back to the bare name.
 */
#include "engine/input/ControlNames.h"

#include <algorithm>
#include <array>
#include <utility>

namespace engine {
namespace {

// The colon is part of each prefix. It keeps "Pad:" from matching "PadAxis:LeftX", so a name
// matches at most one prefix and the order of the tests does not matter.
constexpr std::string_view kKey = "Key:";
constexpr std::string_view kPad = "Pad:";
constexpr std::string_view kPadAxis = "PadAxis:";
constexpr std::string_view kMouse = "Mouse:";
constexpr std::string_view kTilt = "Tilt:";
constexpr std::string_view kUi = "Ui:";

using Label = std::pair<std::string_view, std::string_view>;

// Pad buttons and axes with their glyphs, in the usual controller's words.
constexpr std::array<Label, 14> kPadButtons{{{"A", "A"},
                                             {"B", "B"},
                                             {"X", "X"},
                                             {"Y", "Y"},
                                             {"Back", "Back"},
                                             {"Start", "Start"},
                                             {"LeftShoulder", "LB"},
                                             {"RightShoulder", "RB"},
                                             {"LeftStick", "L3"},
                                             {"RightStick", "R3"},
                                             {"DPadUp", "D-pad \u2191"},
                                             {"DPadDown", "D-pad \u2193"},
                                             {"DPadLeft", "D-pad \u2190"},
                                             {"DPadRight", "D-pad \u2192"}}};
// Both axes of a stick share one label, so a label cannot be turned back into a control name.
constexpr std::array<Label, 6> kPadAxes{{{"LeftX", "Left stick"},
                                         {"LeftY", "Left stick"},
                                         {"RightX", "Right stick"},
                                         {"RightY", "Right stick"},
                                         {"TriggerLeft", "LT"},
                                         {"TriggerRight", "RT"}}};
constexpr std::array<Label, 3> kMouseButtons{
    {{"Left", "Mouse left"}, {"Right", "Mouse right"}, {"Middle", "Mouse middle"}}};
constexpr std::array<std::string_view, 3> kTiltAxes{"X", "Y", "Z"};
// Keys whose scancode name is longer than what a key cap shows.
constexpr std::array<Label, 11> kKeyCaps{{{"Escape", "Esc"},
                                          {"Return", "Enter"},
                                          {"Keypad Enter", "Enter"},
                                          {"Backspace", "\u232B"},
                                          {"Left", "\u2190"},
                                          {"Right", "\u2192"},
                                          {"Up", "\u2191"},
                                          {"Down", "\u2193"},
                                          {"Left Shift", "Shift"},
                                          {"Right Shift", "Shift"},
                                          {"Left Ctrl", "Ctrl"}}};

// substr stops at the end of the text, so a text shorter than the prefix compares unequal instead
// of reading past its end.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Matches the whole name, case included, and returns a pointer into the table, or nullptr when
// there is no such entry. The tables last as long as the program, so the pointer stays valid.
template <std::size_t N>
const Label* Find(const std::array<Label, N>& table, std::string_view name) {
  const auto it = std::find_if(table.begin(), table.end(), [&](const Label& entry) { return entry.first == name; });
  return it == table.end() ? nullptr : &*it;
}

}  // namespace

bool IsControlName(std::string_view control) {
  // Any name after "Key:" passes, since there is no table of keys to check against; a bare "Key:"
  // does not.
  if (StartsWith(control, kKey)) return control.size() > kKey.size();
  if (StartsWith(control, kPad)) return Find(kPadButtons, control.substr(kPad.size())) != nullptr;
  if (StartsWith(control, kPadAxis)) return Find(kPadAxes, control.substr(kPadAxis.size())) != nullptr;
  if (StartsWith(control, kMouse)) return Find(kMouseButtons, control.substr(kMouse.size())) != nullptr;
  if (StartsWith(control, kTilt)) {
    return std::find(kTiltAxes.begin(), kTiltAxes.end(), control.substr(kTilt.size())) != kTiltAxes.end();
  }
  return StartsWith(control, kUi) && control.size() > kUi.size();
}

// Tilt and on-screen buttons are left out. InputSystem relies on this to decide which controls a
// change of screen or Consume may silence.
bool IsPersonControl(std::string_view control) {
  return StartsWith(control, kKey) || StartsWith(control, kPad) || StartsWith(control, kPadAxis) ||
         StartsWith(control, kMouse);
}

// The triggers are the two axes that count here; the sticks do not, nor do mouse buttons.
bool IsButtonControl(std::string_view control) {
  return StartsWith(control, kKey) || StartsWith(control, kPad) || control == "PadAxis:TriggerLeft" ||
         control == "PadAxis:TriggerRight";
}

bool IsKeyControl(std::string_view control) { return StartsWith(control, kKey); }

bool IsPadControl(std::string_view control) { return StartsWith(control, kPad) || StartsWith(control, kPadAxis); }

std::string ControlLabel(std::string_view control) {
  if (StartsWith(control, kKey)) {
    const std::string_view name = control.substr(kKey.size());
    // Keys not in the table show their own name: "Key:Escape" gives "Esc", "Key:W" gives "W".
    const Label* cap = Find(kKeyCaps, name);
    return std::string(cap != nullptr ? cap->second : name);
  }
  const Label* label = nullptr;
  if (StartsWith(control, kPad)) label = Find(kPadButtons, control.substr(kPad.size()));
  if (StartsWith(control, kPadAxis)) label = Find(kPadAxes, control.substr(kPadAxis.size()));
  if (StartsWith(control, kMouse)) label = Find(kMouseButtons, control.substr(kMouse.size()));
  if (label != nullptr) return std::string(label->second);
  // Reached by tilt, on-screen buttons and names missing from the tables: "Tilt:X" gives "X", and
  // a name without a colon comes back whole.
  const std::size_t colon = control.find(':');
  return std::string(colon == std::string_view::npos ? control : control.substr(colon + 1));
}

}  // namespace engine
