/*
 * Holds the table of rebindable actions and the player's choice of control for each of their
 * slots. Load starts from the table's defaults and lays fitting stored values over them; Rebind
 * and Reset change both the bindings and the store. Neither touches the input system, so a change
 * takes effect there after Apply. The table, the slots and the store keys are tied together by an
 * action's position and id, so callers must pass actions that come from ControlActions.
 */
#include "game/core/GameControls.h"

#include <algorithm>

#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/input/ControlNames.h"
#include "engine/input/InputSystem.h"

namespace game {
namespace {

// These texts are part of the store keys: changing one loses the choices saved under it.
const char* SlotName(ControlSlot slot) {
  switch (slot) {
    case ControlSlot::Key1: return "Key1";
    case ControlSlot::Key2: return "Key2";
    case ControlSlot::Pad: return "Pad";
  }
  return "Pad";
}

// The enum's order Key1, Key2, Pad is also the order of `defaults` and of the inner arrays of
// slots_.
std::size_t Index(ControlSlot slot) { return static_cast<std::size_t>(slot); }

// Finds the position by pointer difference, so `action` must be an element of the table itself; a
// copy of one would give a meaningless index.
std::size_t IndexOf(const ControlAction& action) {
  const std::vector<ControlAction>& actions = ControlActions();
  return static_cast<std::size_t>(&action - actions.data());
}

// Zero counts as positive.
bool SameSign(float a, float b) { return (a < 0.0f) == (b < 0.0f); }

}  // namespace

const std::vector<ControlAction>& ControlActions() {
  // Built once on first use and constant afterwards, so pointers and references to its elements
  // stay valid.
  static const std::vector<ControlAction> actions{
      {.id = "Gas",
       .input = "Gas",
       .scale = 1.0f,
       .term = "Control_gas",
       .defaults = {"Key:W", "Key:Up", "PadAxis:TriggerRight"}},
      {.id = "Brake",
       .input = "Brake",
       .scale = 1.0f,
       .term = "Control_brake",
       .defaults = {"Key:S", "Key:Down", "PadAxis:TriggerLeft"}},
      {.id = "SteerLeft",
       .input = "Steer",
       .scale = -1.0f,
       .term = "Control_steer_left",
       .defaults = {"Key:A", "Key:Left", "Pad:DPadLeft"}},
      {.id = "SteerRight",
       .input = "Steer",
       .scale = 1.0f,
       .term = "Control_steer_right",
       .defaults = {"Key:D", "Key:Right", "Pad:DPadRight"}},
      {.id = "Handbrake",
       .input = "Handbrake",
       .scale = 1.0f,
       .term = "Control_handbrake",
       .defaults = {"Key:Space", nullptr, "Pad:X"}},
      {.id = "Horn", .input = "Horn", .scale = 1.0f, .term = "Control_horn", .defaults = {"Key:H", nullptr, "Pad:Y"}},
      {.id = "Call",
       .input = "Call",
       .scale = 1.0f,
       .term = "Control_answer",
       .defaults = {"Key:Q", "Key:Return", "Pad:A"}},
      {.id = "Engine",
       .input = "Engine",
       .scale = 1.0f,
       .term = "Control_engine",
       .defaults = {"Key:E", nullptr, "Pad:RightShoulder"}},
      {.id = "ChangeView",
       .input = "ChangeView",
       .scale = 1.0f,
       .term = "Control_view",
       .defaults = {"Key:C", nullptr, "Pad:RightStick"}},
      {.id = "ChangeSteering",
       .input = "ChangeSteering",
       .scale = 1.0f,
       .term = "Control_steering",
       .defaults = {"Key:K", nullptr, "Pad:LeftShoulder"}},
      {.id = "Pause",
       .input = "Pause",
       .scale = 1.0f,
       .term = "Control_pause",
       .defaults = {"Key:Escape", "Key:P", "Pad:Start"}},
  };
  return actions;
}

const ControlAction* FindControlAction(std::string_view id) {
  const std::vector<ControlAction>& actions = ControlActions();
  const auto it = std::find_if(actions.begin(), actions.end(), [&](const ControlAction& a) { return id == a.id; });
  return it == actions.end() ? nullptr : &*it;
}

std::string ControlStoreKey(const ControlAction& action, ControlSlot slot) {
  return std::string("Control_") + action.id + "_" + SlotName(slot);
}

// A name must be known and act as a button before its device is looked at, so an unknown text fits
// no slot.
bool FitsSlot(ControlSlot slot, std::string_view control) {
  if (!engine::IsControlName(control) || !engine::IsButtonControl(control)) return false;
  return slot == ControlSlot::Pad ? engine::IsPadControl(control) : engine::IsKeyControl(control);
}

ControlBindings::ControlBindings() {
  for (const ControlAction& action : ControlActions()) {
    std::array<std::string, 3> slots;
    for (ControlSlot slot : kControlSlots) {
      // A nullptr default leaves the string empty, the mark of an unbound slot; assigning nullptr
      // to a std::string would be undefined.
      if (const char* control = action.defaults[Index(slot)]) slots[Index(slot)] = control;
    }
    // Appended in table order, which is what lets IndexOf address slots_.
    slots_.push_back(slots);
  }
}

ControlBindings ControlBindings::Load(const engine::KeyValueStore& store) {
  ControlBindings bindings;
  for (const ControlAction& action : ControlActions()) {
    for (ControlSlot slot : kControlSlots) {
      const std::string key = ControlStoreKey(action, slot);
      // Without a stored choice the default set by the constructor stays.
      if (!store.HasKey(key)) continue;
      const std::string control = store.GetString(key);
      if (!FitsSlot(slot, control)) {
        engine::log::Warn("controls: stored ", key, " \"", control, "\" is not a ",
                          slot == ControlSlot::Pad ? "pad button" : "key", "; the default stays");
        continue;
      }
      bindings.slots_[IndexOf(action)][Index(slot)] = control;
    }
  }
  return bindings;
}

// Returns a reference into slots_, so a later Rebind of this slot changes the text seen through
// it.
const std::string& ControlBindings::Get(const ControlAction& action, ControlSlot slot) const {
  return slots_[IndexOf(action)][Index(slot)];
}

const ControlAction* ControlBindings::UserOf(std::string_view control, const ControlAction& except,
                                             ControlSlot exceptSlot) const {
  for (const ControlAction& action : ControlActions()) {
    for (ControlSlot slot : kControlSlots) {
      // Skips just the slot being rebound. The action's other slots still count: asking for
      // "Key:Up" in Gas's Key1 while its Key2 holds it returns Gas itself.
      if (&action == &except && slot == exceptSlot) continue;
      if (Get(action, slot) == control) return &action;
    }
  }
  return nullptr;
}

ControlBindings::Outcome ControlBindings::Rebind(engine::KeyValueStore& store, const ControlAction& action,
                                                 ControlSlot slot, const std::string& control) {
  // Both refusals come before the first write, so a refused control leaves bindings and store as
  // they were. Putting a slot's present control in again is accepted, because UserOf leaves that
  // slot out.
  if (!FitsSlot(slot, control)) return {Outcome::Kind::WrongKind};
  if (const ControlAction* user = UserOf(control, action, slot)) return {Outcome::Kind::Taken, user};
  slots_[IndexOf(action)][Index(slot)] = control;
  store.SetString(ControlStoreKey(action, slot), control);
  return {Outcome::Kind::Bound};
}

void ControlBindings::Reset(engine::KeyValueStore& store) {
  *this = ControlBindings();
  for (const ControlAction& action : ControlActions()) {
    // Deleting the keys makes the next Load find the defaults too.
    for (ControlSlot slot : kControlSlots) store.DeleteKey(ControlStoreKey(action, slot));
  }
}

void ControlBindings::Apply(engine::InputSystem& input) const {
  for (const ControlAction& action : ControlActions()) {
    // The buttons this action had go; an axis bound to the same input (the stick) stays.
    for (const engine::InputSystem::Binding& binding : input.BindingsOf(action.input)) {
      // The sign keeps the two halves of "Steer" apart: SteerRight, handled after SteerLeft, would
      // otherwise remove the "Key:A" just bound with -1.
      if (engine::IsButtonControl(binding.control) && SameSign(binding.scale, action.scale)) {
        input.Unbind(action.input, binding.control);
      }
    }
    for (ControlSlot slot : kControlSlots) {
      // An empty slot binds nothing, as with the second key of Horn by default.
      if (const std::string& control = Get(action, slot); !control.empty())
        input.Bind(action.input, control, action.scale);
    }
  }
}

// The bindings are needed just for this call; the input system keeps the result.
void ApplyStoredControls(engine::InputSystem& input, const engine::KeyValueStore& store) {
  ControlBindings::Load(store).Apply(input);
}

}  // namespace game
