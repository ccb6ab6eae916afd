#pragma once
// Named inputs ("Gas", "Steer", "Pause", ...) bound to device controls, so game code asks for
// an input by name whatever drives it: keyboard, gamepad, tilt, or an on-screen button held by
// a finger. Backends (the SDL one, or tests and autoplay) set control values; bindings add
// them up. Pointers (mouse 0, fingers 1..n) go to the UI dispatcher.
//
// Controls are named "Device:Name" (ControlNames.h lists the names):
//   Key:<scancode name>      "Key:W", "Key:Left", "Key:Space", "Key:Escape"      0 or 1
//   Pad:<button>             A B X Y Back Start LeftShoulder RightShoulder
//                            LeftStick RightStick DPadUp DPadDown DPadLeft DPadRight   0 or 1
//   PadAxis:<axis>           LeftX LeftY RightX RightY (-1..1), TriggerLeft TriggerRight (0..1)
//   Tilt:<axis>              X Y Z: the accelerometer in g (-1..1)
//   Mouse:<button>           Left Right Middle                                   0 or 1
//   Ui:<object name>         1 while the button on that object is held down
//
// "UiUp", "UiDown", "UiLeft", "UiRight", "UiSubmit" and "UiCancel" drive the UI's keyboard
// and gamepad focus (UiFocus) at the start of each frame.
//
// Keys and pad buttons belong to the screen on top (the topmost focus scope, UiFocus):
// - a key, pad button or mouse button held down when the screen on top changes is ignored
//   until it is let go and pressed again, so a press meant for one screen does nothing on the
//   next one;
// - a press that has acted (Consume) ends there: nothing else sees it this frame, nor while it
//   stays held. A submit or cancel the focus took is consumed so.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/UiInput.h"

namespace engine {

class Button;

class InputSystem : public System {
 public:
  struct Binding {
    std::string control;
    float scale;
  };

  explicit InputSystem(World& world);
  // The world's input system, made (with the default bindings) on first use.
  static InputSystem& Of(World& world);

  int Order() const override { return -90; }
  void BeginFrame(World& world) override;

  // --- bindings ---------------------------------------------------------------------------
  void Bind(const std::string& input, const std::string& control, float scale = 1.0f);
  // Binds the control unless it is bound to that input already (a control bound twice would
  // count twice).
  void BindOnce(const std::string& input, const std::string& control, float scale = 1.0f);
  void Unbind(std::string_view input);
  // Removes one control from an input.
  void Unbind(std::string_view input, std::string_view control);
  void BindDefaults();
  std::vector<std::string> ControlsOf(std::string_view input) const;
  std::vector<Binding> BindingsOf(std::string_view input) const;
  // The first key (or pad button or axis) bound to the input, with a scale of the sign of
  // `sign` when that is not 0; what a key hint shows.
  std::optional<std::string> FirstControl(std::string_view input, InputDevice device, float sign = 0.0f) const;
  // Grows with every change of the bindings, so that what shows them knows when to look again.
  int BindingsVersion() const { return bindingsVersion_; }

  // --- what the game reads (as of the start of this frame) -------------------------------
  // Sum of the bound controls times their scale, clamped to -1..1.
  float Value(std::string_view input) const;
  bool Held(std::string_view input) const;
  // Became held / stopped being held this frame. A press and release between two frames
  // still counts as a press (and as a release the frame after).
  bool Pressed(std::string_view input) const;
  bool Released(std::string_view input) const;
  // The press of this input has acted: its keys and pad buttons count for nothing more until
  // they are let go (see the top of this file).
  void Consume(std::string_view input);
  // The screen that owns keys and pad buttons this frame: the topmost focus scope as the
  // frame began, or nullptr when no screen has one.
  FocusScope* TopScreen() const { return topScreen_.Get(); }

  // --- listening for a new binding --------------------------------------------------------
  // The first key, pad button or trigger pressed from now on is kept instead of acting (no
  // input and no UI navigation sees it); TakeCapture hands it over once. A key already held
  // when listening starts is not taken until pressed again.
  void StartCapture();
  void StopCapture() { capturing_ = false; }
  bool Capturing() const { return capturing_; }
  std::optional<std::string> TakeCapture();

  // --- what backends report ---------------------------------------------------------------
  void SetControl(const std::string& control, float value);
  float Control(std::string_view control) const;
  // Lets go of every control and pointer (the window lost focus).
  void ReleaseAll();
  // Lets go of every control whose name starts with `prefix` ("Pad:", a pad unplugged).
  void ReleaseControls(std::string_view prefix);

  // Pointers in window pixels, origin top left.
  void SetScreenSize(glm::vec2 pixels);
  bool PointerDown(int pointer, glm::vec2 position);
  void PointerMove(int pointer, glm::vec2 position);
  bool PointerUp(int pointer, glm::vec2 position);
  const std::map<int, glm::vec2>& Pointers() const { return pointers_; }
  UiInput& Ui() { return ui_; }
  const UiInput& Ui() const { return ui_; }
  // Where the last input came from: a pointer, the keyboard or a pad.
  InputDevice LastDevice() const { return ui_.Focus().LastDevice(); }

  // Shows every report above to `tap` before acting on it (nullptr: none).
  void SetTap(InputTap* tap) { tap_ = tap; }

 private:
  struct ControlState {
    float value = 0.0f;
    bool latched = false;  // went active since the last frame began
    bool pressed = false;  // went active between the last frame and this one
    bool stale = false;    // held across a change of screen, or consumed: counts as released
  };
  struct InputState {
    float value = 0.0f;
    bool held = false;
    bool wasHeld = false;
  };
  float ControlValue(const ControlState* state, bool withLatch) const;
  float UiControl(World& world, const std::string& control);
  // Values and held flags of every input from the controls; `newFrame` moves this frame's
  // held flags into the previous frame's.
  void Evaluate(bool newFrame);
  void NavigateUi(double now);
  static constexpr double kNavigationRepeatDelay = 0.45;
  static constexpr double kNavigationRepeatInterval = 0.12;

  UiInput ui_;
  std::map<std::string, std::vector<Binding>, std::less<>> bindings_;
  std::map<std::string, ControlState, std::less<>> controls_;
  std::map<std::string, InputState, std::less<>> inputs_;
  std::map<std::string, Ref<Button>, std::less<>> uiButtons_;
  std::map<int, glm::vec2> pointers_;
  std::map<std::string, double, std::less<>> navigationRepeat_;  // when a held direction repeats
  InputTap* tap_ = nullptr;
  Ref<FocusScope> topScreen_;
  bool hadTopScreen_ = false;
  // The device of the last press since the frame began, handed to the focus once the frame's
  // navigation has run (so the first key after a pointer only shows the focus).
  std::optional<InputDevice> pressedDevice_;
  int bindingsVersion_ = 0;
  bool capturing_ = false;
  std::optional<std::string> captured_;
};

}  // namespace engine
