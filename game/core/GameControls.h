#pragma once
// The game's actions on keys and pad buttons, as the controls page lists them: each has two
// key slots and a pad slot, bound to one named input of the input system (steering left and
// right share "Steer", with opposite signs). The player's choices are kept in the store, one
// string per changed slot ("Control_Gas_Key1" = "Key:I"); the other slots keep their
// defaults. The pad's left stick steers and the device's tilt stays as it is: they are no
// buttons to rebind.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class InputSystem;
class KeyValueStore;
}  // namespace engine

namespace game {

enum class ControlSlot { Key1, Key2, Pad };
inline constexpr std::array<ControlSlot, 3> kControlSlots{ControlSlot::Key1, ControlSlot::Key2, ControlSlot::Pad};

struct ControlAction {
  const char* id;                       // in the store's keys: "Gas", "SteerLeft"
  const char* input;                    // the input system's name: "Gas", "Steer"
  float scale;                          // -1 for the left of "Steer"
  const char* term;                     // its name on the controls page
  std::array<const char*, 3> defaults;  // by slot; nullptr: none
};

// Every action, in the controls page's order.
const std::vector<ControlAction>& ControlActions();
const ControlAction* FindControlAction(std::string_view id);

// The store key of one slot: "Control_Gas_Key1".
std::string ControlStoreKey(const ControlAction& action, ControlSlot slot);
// Whether a control may sit in the slot: a key in a key slot, a pad button or trigger in the
// pad slot.
bool FitsSlot(ControlSlot slot, std::string_view control);

// The control in each slot of each action: the stored choice, else the default.
class ControlBindings {
 public:
  // The defaults, then what the store holds; a stored value that does not fit its slot is
  // logged and left out (the default stays).
  static ControlBindings Load(const engine::KeyValueStore& store);

  // Empty when the slot has none.
  const std::string& Get(const ControlAction& action, ControlSlot slot) const;
  // The action another slot already gives `control` to, if any (the slot itself excepted).
  const ControlAction* UserOf(std::string_view control, const ControlAction& except, ControlSlot exceptSlot) const;

  // What a rebinding comes to.
  struct Outcome {
    enum class Kind { Bound, WrongKind, Taken } kind;
    const ControlAction* taken = nullptr;  // the action that has it, for Taken
  };
  // Puts `control` in the slot and stores it, unless it does not fit the slot or another
  // action has it.
  Outcome Rebind(engine::KeyValueStore& store, const ControlAction& action, ControlSlot slot,
                 const std::string& control);
  // Every slot back to its default; the stored choices are dropped.
  void Reset(engine::KeyValueStore& store);

  // Replaces the input system's button bindings of every action by these (its axes, tilt and
  // other bindings stay).
  void Apply(engine::InputSystem& input) const;

 private:
  ControlBindings();
  std::vector<std::array<std::string, 3>> slots_;  // by action, by slot
};

// Binds the stored controls into the world's input system: done once as the game starts.
void ApplyStoredControls(engine::InputSystem& input, const engine::KeyValueStore& store);

}  // namespace game
