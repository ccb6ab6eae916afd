/*
 * Turns reports about controls and pointers into named inputs. SetControl stores a value and
 * latches a fresh press; BeginFrame then moves latches to pressed, marks held controls stale if
 * the top screen changed, takes a captured press, reads the on-screen buttons, evaluates the
 * inputs and runs UI navigation, in that order. Value, Held, Pressed and Released read what
 * Evaluate stored, so reports arriving during a frame do not show in them until the next one. A
 * stale control counts as 0, which is how a press is kept from acting. Pointers go straight on to
 * the UI.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/World.h"
#include "engine/input/ControlNames.h"
#include "engine/ui/Widgets.h"

namespace engine {
namespace {

constexpr float kHeldThreshold = 0.5f;
constexpr std::string_view kUiPrefix = "Ui:";

// Goes by size, not sign: a stick at -0.6 is as active as one at 0.6, while 0.49 is not.
bool Active(float value) { return std::fabs(value) >= kHeldThreshold; }

}  // namespace

InputSystem::InputSystem(World& world) : ui_(world) { BindDefaults(); }

InputSystem& InputSystem::Of(World& world) {
  if (InputSystem* existing = world.FindSystem<InputSystem>()) return *existing;
  return world.AddSystem(std::make_unique<InputSystem>(world));
}

void InputSystem::BindDefaults() {
  // Starting from nothing makes a second call restore the defaults, dropping custom bindings,
  // instead of binding each control twice.
  bindings_.clear();
  for (const char* c : {"Key:W", "Key:Up", "PadAxis:TriggerRight"}) Bind("Gas", c);
  for (const char* c : {"Key:S", "Key:Down", "PadAxis:TriggerLeft"}) Bind("Brake", c);
  for (const char* c : {"Key:A", "Key:Left", "Pad:DPadLeft"}) Bind("Steer", c, -1.0f);
  // LeftX needs no partner with scale -1, as the axis carries its own sign: pushed to -0.7 it
  // steers -0.7.
  for (const char* c : {"Key:D", "Key:Right", "Pad:DPadRight", "PadAxis:LeftX"}) Bind("Steer", c, 1.0f);
  for (const char* c : {"Key:Space", "Pad:X"}) Bind("Handbrake", c);
  for (const char* c : {"Key:H", "Pad:Y"}) Bind("Horn", c);
  for (const char* c : {"Key:Escape", "Key:P", "Pad:Start"}) Bind("Pause", c);
  for (const char* c : {"Key:Return", "Key:Keypad Enter", "Pad:A"}) Bind("Submit", c);
  for (const char* c : {"Key:Escape", "Key:Backspace", "Pad:B", "Pad:Back"}) Bind("Back", c);
  Bind("Tilt", "Tilt:X");
  // Moving the UI focus (arrows also steer: the driving screen turns UI navigation off).
  for (const char* c : {"Key:Up", "Key:W", "Pad:DPadUp"}) Bind("UiUp", c);
  for (const char* c : {"Key:Down", "Key:S", "Pad:DPadDown"}) Bind("UiDown", c);
  for (const char* c : {"Key:Left", "Key:A", "Pad:DPadLeft"}) Bind("UiLeft", c);
  for (const char* c : {"Key:Right", "Key:D", "Pad:DPadRight"}) Bind("UiRight", c);
  for (const char* c : {"Key:Return", "Key:Keypad Enter", "Key:Space", "Pad:A"}) Bind("UiSubmit", c);
  for (const char* c : {"Key:Escape", "Key:Backspace", "Pad:B"}) Bind("UiCancel", c);
}

void InputSystem::Bind(const std::string& input, const std::string& control, float scale) {
  bindings_[input].push_back(Binding{control, scale});
  inputs_.try_emplace(input);
  ++bindingsVersion_;
}

void InputSystem::BindOnce(const std::string& input, const std::string& control, float scale) {
  if (auto it = bindings_.find(input); it != bindings_.end()) {
    for (const Binding& b : it->second) {
      if (b.control == control) return;
    }
  }
  Bind(input, control, scale);
}

void InputSystem::Unbind(std::string_view input) {
  if (auto it = bindings_.find(input); it != bindings_.end()) bindings_.erase(it);
  ++bindingsVersion_;
}

void InputSystem::Unbind(std::string_view input, std::string_view control) {
  if (auto it = bindings_.find(input); it != bindings_.end()) {
    // The input keeps its entry even when its list ends up empty, so Evaluate goes on setting it
    // to 0 and not held.
    std::erase_if(it->second, [&](const Binding& binding) { return binding.control == control; });
  }
  ++bindingsVersion_;
}

std::vector<std::string> InputSystem::ControlsOf(std::string_view input) const {
  std::vector<std::string> out;
  for (const Binding& b : BindingsOf(input)) out.push_back(b.control);
  return out;
}

// Returns a copy, so a caller may bind or unbind while walking the result.
std::vector<InputSystem::Binding> InputSystem::BindingsOf(std::string_view input) const {
  auto it = bindings_.find(input);
  return it == bindings_.end() ? std::vector<Binding>{} : it->second;
}

std::optional<std::string> InputSystem::FirstControl(std::string_view input, InputDevice device, float sign) const {
  for (const Binding& binding : BindingsOf(input)) {
    // With sign 0 the product is 0 and nothing is skipped. For "Steer" with the default bindings
    // on the keyboard, sign -1 gives "Key:A", while sign 1 passes over A and Left and gives
    // "Key:D".
    if (sign * binding.scale < 0.0f) continue;
    const bool fits = device == InputDevice::Keyboard ? IsKeyControl(binding.control)
                      : device == InputDevice::Pad    ? IsPadControl(binding.control)
                                                      : false;
    if (fits) return binding.control;
  }
  return std::nullopt;
}

float InputSystem::ControlValue(const ControlState* state, bool withLatch) const {
  if (state == nullptr || state->stale) return 0.0f;
  // A key that went down and up between two frames already has value 0. Counting it as 1 here lets
  // Held and Pressed see the tap; Evaluate sums without the latch, so Value does not.
  if (withLatch && state->pressed && !Active(state->value)) return 1.0f;
  return state->value;
}

float InputSystem::UiControl(World& world, const std::string& control) {
  Ref<Button>& cached = uiButtons_[control];
  // The button is looked up by name once and kept, then looked up again when it is gone or
  // inactive, so another object of that name can take its place.
  if (!cached || !cached->GetObject().ActiveInHierarchy()) {
    cached = nullptr;
    if (Object* object = world.Find(std::string_view(control).substr(kUiPrefix.size()))) {
      cached = object->GetComponent<Button>();
    }
  }
  return cached && cached->IsPressed() ? 1.0f : 0.0f;
}

void InputSystem::BeginFrame(World& world) {
  // A screen that came up on top does not get the keys that were already held.
  FocusScope* top = ui_.Focus().TopScope();
  // A destroyed screen leaves topScreen_ null, which would equal a null top and look like no
  // change; hadTopScreen_ tells that case apart.
  const bool screenChanged = top != topScreen_.Get() || (hadTopScreen_ && !topScreen_);
  topScreen_ = top;
  hadTopScreen_ = top != nullptr;
  for (auto& [name, control] : controls_) {
    // pressed lasts one frame, because the next BeginFrame overwrites it with the latch, which by
    // then is false unless the control went active again.
    control.pressed = control.latched;
    control.latched = false;
    if (!Active(control.value) && !control.pressed) control.stale = false;
    // A control that went down since the last frame is spared, so a fresh press reaches the new
    // screen while one held from before does not.
    if (screenChanged && IsPersonControl(name) && Active(control.value) && !control.pressed) control.stale = true;
  }
  // This runs before Evaluate so that the captured control is already stale when the inputs are
  // worked out. If several went down together, the first by name is taken, "Key:A" before "Pad:A",
  // and the others act as usual.
  if (capturing_) {
    for (auto& [name, control] : controls_) {
      if (!control.pressed || control.stale || !IsButtonControl(name)) continue;
      captured_ = name;
      capturing_ = false;
      control.stale = true;  // it binds; it does not act
      break;
    }
  }
  for (auto& [name, bindings] : bindings_) {
    for (const Binding& binding : bindings) {
      if (binding.control.rfind(kUiPrefix, 0) == 0) {
        // The on-screen buttons held by fingers are read once a frame.
        controls_[binding.control].value = UiControl(world, binding.control);
      }
    }
  }
  Evaluate(true);
  NavigateUi(world.Time());
  if (pressedDevice_) ui_.Focus().NoteDevice(*pressedDevice_);
  pressedDevice_.reset();
}

// Adds up each input's controls: W at 1 and the right trigger at 0.5 make 1.5, clamped to 1 for
// "Gas".
void InputSystem::Evaluate(bool newFrame) {
  for (auto& [name, bindings] : bindings_) {
    InputState& state = inputs_[name];
    float value = 0.0f;
    bool active = false;
    for (const Binding& binding : bindings) {
      auto it = controls_.find(binding.control);
      const ControlState* control = it == controls_.end() ? nullptr : &it->second;
      value += ControlValue(control, false) * binding.scale;
      // One control must be active by itself: two at 0.3 give a value of 0.6 but do not hold the
      // input. A and D together steer 0, yet "Steer" is held.
      active = active || Active(ControlValue(control, true));
    }
    if (newFrame) state.wasHeld = state.held;
    state.held = active;
    state.value = std::clamp(value, -1.0f, 1.0f);
  }
}

// Silences the controls, not just this input, so other inputs bound to the same key lose the press
// too. Tilt and on-screen buttons bound to it go on working.
void InputSystem::Consume(std::string_view input) {
  auto it = bindings_.find(input);
  if (it == bindings_.end()) return;
  bool changed = false;
  for (const Binding& binding : it->second) {
    auto control = controls_.find(binding.control);
    if (control == controls_.end() || !IsPersonControl(binding.control)) continue;
    if (Active(control->second.value) || control->second.pressed) {
      control->second.stale = true;
      changed = true;
    }
  }
  // The inputs are worked out again at once, so later readers in this frame see the change.
  // Passing true would copy held into wasHeld a second time, and the consumed press would then
  // read as Released.
  if (changed) Evaluate(false);
}

void InputSystem::StartCapture() {
  capturing_ = true;
  captured_.reset();
}

std::optional<std::string> InputSystem::TakeCapture() { return std::exchange(captured_, std::nullopt); }

void InputSystem::NavigateUi(double now) {
  UiFocus& focus = ui_.Focus();
  focus.Refresh();
  struct Step {
    const char* input;
    FocusDirection direction;
  };
  static constexpr Step kSteps[] = {{"UiUp", FocusDirection::Up},
                                    {"UiDown", FocusDirection::Down},
                                    {"UiLeft", FocusDirection::Left},
                                    {"UiRight", FocusDirection::Right}};
  for (const Step& step : kSteps) {
    // A held direction repeats after a pause, as keys do.
    double& next = navigationRepeat_[step.input];
    if (Pressed(step.input)) {
      focus.Move(step.direction);
      next = now + kNavigationRepeatDelay;
    } else if (Held(step.input) && now >= next) {
      focus.Move(step.direction);
      next = now + kNavigationRepeatInterval;
    }
  }
  // Consumed only if the focus took it. Return is also bound to "Submit" by default, so without
  // this one press would act twice; when the focus declines, "Submit" still gets it.
  if (Pressed("UiSubmit") && focus.Submit()) Consume("UiSubmit");
  if (Pressed("UiCancel") && focus.Cancel()) Consume("UiCancel");
}

float InputSystem::Value(std::string_view input) const {
  auto it = inputs_.find(input);
  return it == inputs_.end() ? 0.0f : it->second.value;
}

bool InputSystem::Held(std::string_view input) const {
  auto it = inputs_.find(input);
  return it != inputs_.end() && it->second.held;
}

bool InputSystem::Pressed(std::string_view input) const {
  auto it = inputs_.find(input);
  return it != inputs_.end() && it->second.held && !it->second.wasHeld;
}

bool InputSystem::Released(std::string_view input) const {
  auto it = inputs_.find(input);
  return it != inputs_.end() && !it->second.held && it->second.wasHeld;
}

void InputSystem::SetControl(const std::string& control, float value) {
  // The tap is told even when the value does not change, and before it is stored, so Control still
  // returns the old value inside Seen.
  if (tap_ != nullptr) tap_->Seen(*this, {.kind = InputEvent::Kind::Control, .control = control, .value = value});
  ControlState& state = controls_[control];
  // Only crossing the threshold counts as a press: a trigger going from 0.3 to 0.6 latches, while
  // a repeated 1 for a key already down does not.
  if (Active(value) && !Active(state.value)) {
    state.latched = true;
    if (IsKeyControl(control)) pressedDevice_ = InputDevice::Keyboard;
    if (IsPadControl(control)) pressedDevice_ = InputDevice::Pad;
  }
  if (!Active(value)) state.stale = false;  // let go: the next press counts again
  state.value = value;
}

float InputSystem::Control(std::string_view control) const {
  auto it = controls_.find(control);
  return it == controls_.end() ? 0.0f : it->second.value;
}

void InputSystem::ReleaseControls(std::string_view prefix) {
  for (auto& [name, control] : controls_) {
    if (name.rfind(prefix, 0) != 0) continue;
    // A tape sees the release as the control let go, which is what it does to the game.
    if (tap_ != nullptr && Active(control.value))
      tap_->Seen(*this, {.kind = InputEvent::Kind::Control, .control = name, .value = 0.0f});
    // The reset also drops a latch that BeginFrame has not handled yet, so that press never acts.
    control = ControlState{};
  }
}

void InputSystem::ReleaseAll() {
  if (tap_ != nullptr) tap_->Seen(*this, {.kind = InputEvent::Kind::ReleaseAll});
  // The inputs are left alone here; the next BeginFrame finds their controls at 0, and those that
  // were held read as Released.
  for (auto& [name, control] : controls_) control = ControlState{};
  // The loop walks a copy, so it stays valid if code run by the UI changes pointers_. It calls ui_
  // directly, so the tap sees the one ReleaseAll and no separate pointer reports.
  const std::map<int, glm::vec2> held = pointers_;
  // Lifting outside every widget releases held buttons without clicking them.
  for (const auto& [pointer, position] : held) {
    ui_.PointerUp(pointer, glm::vec2(-1.0f));
    (void)position;
  }
  pointers_.clear();
}

void InputSystem::SetScreenSize(glm::vec2 pixels) {
  if (tap_ != nullptr) tap_->Seen(*this, {.kind = InputEvent::Kind::ScreenSize, .position = pixels});
  ui_.SetScreenSize(pixels);
}

bool InputSystem::PointerDown(int pointer, glm::vec2 position) {
  if (tap_ != nullptr)
    tap_->Seen(*this, {.kind = InputEvent::Kind::PointerDown, .pointer = pointer, .position = position});
  pointers_[pointer] = position;
  return ui_.PointerDown(pointer, position);
}

void InputSystem::PointerMove(int pointer, glm::vec2 position) {
  if (tap_ != nullptr)
    tap_->Seen(*this, {.kind = InputEvent::Kind::PointerMove, .pointer = pointer, .position = position});
  // Pointers that are not down are not tracked, so a hovering mouse reaches the UI without being
  // added to pointers_.
  if (auto it = pointers_.find(pointer); it != pointers_.end()) it->second = position;
  ui_.PointerMove(pointer, position);
}

bool InputSystem::PointerUp(int pointer, glm::vec2 position) {
  if (tap_ != nullptr)
    tap_->Seen(*this, {.kind = InputEvent::Kind::PointerUp, .pointer = pointer, .position = position});
  pointers_.erase(pointer);
  return ui_.PointerUp(pointer, position);
}

}  // namespace engine
