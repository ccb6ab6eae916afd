#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Widgets.h"

namespace engine {
namespace {

constexpr float kHeldThreshold = 0.5f;
constexpr std::string_view kUiPrefix = "Ui:";

}  // namespace

InputSystem::InputSystem(World& world) : ui_(world) { BindDefaults(); }

InputSystem& InputSystem::Of(World& world) {
  if (InputSystem* existing = world.FindSystem<InputSystem>()) return *existing;
  return world.AddSystem(std::make_unique<InputSystem>(world));
}

void InputSystem::BindDefaults() {
  bindings_.clear();
  for (const char* c : {"Key:W", "Key:Up", "PadAxis:TriggerRight", "Pad:A"}) Bind("Gas", c);
  for (const char* c : {"Key:S", "Key:Down", "PadAxis:TriggerLeft", "Pad:B"}) Bind("Brake", c);
  for (const char* c : {"Key:A", "Key:Left", "Pad:DPadLeft"}) Bind("Steer", c, -1.0f);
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
}

std::vector<std::string> InputSystem::ControlsOf(std::string_view input) const {
  std::vector<std::string> out;
  if (auto it = bindings_.find(input); it != bindings_.end()) {
    for (const Binding& b : it->second) out.push_back(b.control);
  }
  return out;
}

float InputSystem::ControlValue(const std::string& control, bool withLatch) const {
  auto it = controls_.find(control);
  if (it == controls_.end()) return 0.0f;
  if (withLatch && it->second.latched && std::fabs(it->second.value) < kHeldThreshold) return 1.0f;
  return it->second.value;
}

float InputSystem::UiControl(World& world, const std::string& control) {
  Ref<Button>& cached = uiButtons_[control];
  if (!cached || !cached->GetObject().ActiveInHierarchy()) {
    cached = nullptr;
    if (Object* object = world.Find(std::string_view(control).substr(kUiPrefix.size()))) {
      cached = object->GetComponent<Button>();
    }
  }
  return cached && cached->IsPressed() ? 1.0f : 0.0f;
}

void InputSystem::BeginFrame(World& world) {
  for (auto& [name, bindings] : bindings_) {
    InputState& state = inputs_[name];
    float value = 0.0f;
    bool active = false;
    for (const Binding& binding : bindings) {
      const bool ui = binding.control.rfind(kUiPrefix, 0) == 0;
      const float raw = ui ? UiControl(world, binding.control) : ControlValue(binding.control, false);
      const float latched = ui ? raw : ControlValue(binding.control, true);
      value += raw * binding.scale;
      active = active || std::fabs(latched) >= kHeldThreshold;
    }
    state.wasHeld = state.held;
    state.held = active;
    state.value = std::clamp(value, -1.0f, 1.0f);
  }
  for (auto& [name, control] : controls_) control.latched = false;
  NavigateUi(world.Time());
}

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
  if (Pressed("UiSubmit")) focus.Submit();
  if (Pressed("UiCancel")) focus.Cancel();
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
  if (tap_ != nullptr) tap_->Seen(*this, {.kind = InputEvent::Kind::Control, .control = control, .value = value});
  ControlState& state = controls_[control];
  if (std::fabs(value) >= kHeldThreshold) state.latched = true;
  state.value = value;
}

float InputSystem::Control(std::string_view control) const {
  auto it = controls_.find(control);
  return it == controls_.end() ? 0.0f : it->second.value;
}

void InputSystem::ReleaseAll() {
  if (tap_ != nullptr) tap_->Seen(*this, {.kind = InputEvent::Kind::ReleaseAll});
  for (auto& [name, control] : controls_) control = ControlState{};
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
  if (tap_ != nullptr) tap_->Seen(*this, {.kind = InputEvent::Kind::PointerDown, .pointer = pointer, .position = position});
  pointers_[pointer] = position;
  return ui_.PointerDown(pointer, position);
}

void InputSystem::PointerMove(int pointer, glm::vec2 position) {
  if (tap_ != nullptr) tap_->Seen(*this, {.kind = InputEvent::Kind::PointerMove, .pointer = pointer, .position = position});
  if (auto it = pointers_.find(pointer); it != pointers_.end()) it->second = position;
  ui_.PointerMove(pointer, position);
}

bool InputSystem::PointerUp(int pointer, glm::vec2 position) {
  if (tap_ != nullptr) tap_->Seen(*this, {.kind = InputEvent::Kind::PointerUp, .pointer = pointer, .position = position});
  pointers_.erase(pointer);
  return ui_.PointerUp(pointer, position);
}

}  // namespace engine
