#pragma once
// Keyboard and gamepad focus over the UI: which button or dropdown is selected, moving the
// selection by direction, submitting it (a click) and the cancel action. The selectables it
// considers are the ones a tap could reach now: active, interactable, not at zero size, on
// screen, under an enabled dispatcher, and not covered by something that takes taps (a modal
// backdrop). The state lives on the EventSystem, so the painter can ring it.
//
// The ring shows while the last input came from a keyboard or a pad: from then on every screen
// that comes up has its default focused and ringed, so the first press of Return acts on it. A
// pointer hides the ring until the next key.
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/FocusScope.h"
#include "engine/ui/Widgets.h"

namespace engine {

class Object;
class UiInput;
class World;

enum class FocusDirection { Up, Down, Left, Right };

// Where the last input came from.
enum class InputDevice { None, Pointer, Keyboard, Pad };

class UiFocus {
 public:
  explicit UiFocus(const UiInput& input) : input_(&input) {}

  // A hidden focus is shown where it is (or on the screen's default); a shown one moves to the
  // nearest selectable that way. In an open dropdown, up and down move through its entries.
  // False when nothing moved or was shown.
  bool Move(FocusDirection direction);
  // Acts on the focus, or on the screen's default when there is none yet: clicks the button,
  // opens the dropdown, or picks the highlighted entry of the open one. False when there is
  // nothing to act on.
  bool Submit();
  // Closes an open dropdown, else raises the topmost scope's cancel handlers. False when
  // nothing took it.
  bool Cancel();
  // Keeps the focus sensible as screens come and go: while keys are in use, a focus that can
  // no longer be reached moves to the screen's default (the one it had last, else its first
  // selected, else its first reachable) and is ringed; a screen without navigation, a
  // switched-off dispatcher or a pointer hides the ring. Run once a frame; pointer players
  // pay nothing.
  void Refresh();
  // A pointer was used: the ring goes away (the selection stays for the next key).
  void Hide();

  // The device the last input came from (backends and the input system tell it).
  void NoteDevice(InputDevice device);
  InputDevice LastDevice() const { return device_; }
  bool KeysInUse() const { return device_ == InputDevice::Keyboard || device_ == InputDevice::Pad; }

  Object* Selected() const;
  bool Shown() const;
  // What a tap could reach now, in scene order.
  std::vector<Object*> Reachable() const;
  // The active scope drawn last, or nullptr.
  FocusScope* TopScope() const;

 private:
  // The state of the screen one operation works on, gathered once.
  struct Survey {
    EventSystem* events = nullptr;
    bool inputOn = false;  // an enabled dispatcher
    FocusScope* top = nullptr;
    bool navigation = false;          // the topmost screen allows it
    std::vector<Object*> candidates;  // reachable, within the top screen when it has any
  };
  Survey Look(EventSystem* events) const;
  EventSystem* Dispatcher() const;
  Object* Default(const Survey& survey) const;
  // `chosen`: by the player (remembered by its screen), not placed as the screen's default.
  void Select(const Survey& survey, Object* object, bool chosen);
  // A call from the keys' side while a pointer was last: the keyboard is in use now.
  void NoteKeys();

  const UiInput* input_;
  // The focus was put on the screen's default and not moved since: while so, it follows the
  // default (which may only become reachable a moment later, as a page pops in).
  bool byDefault_ = false;
  InputDevice device_ = InputDevice::None;
};

}  // namespace engine
