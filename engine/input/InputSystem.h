#pragma once
// Named inputs ("Gas", "Steer", "Pause", ...) bound to device controls, so game code asks for
// an input by name whatever drives it: keyboard, gamepad, tilt, or an on-screen button held by
// a finger. Backends (the SDL one, or tests and autoplay) set control values; bindings add
// them up. Pointers (mouse 0, fingers 1..n) go to the UI dispatcher.
//
// Controls are named "Device:Name":
//   Key:<scancode name>      "Key:W", "Key:Left", "Key:Space", "Key:Escape"      0 or 1
//   Pad:<button>             A B X Y Back Start LeftShoulder RightShoulder
//                            DPadUp DPadDown DPadLeft DPadRight                  0 or 1
//   PadAxis:<axis>           LeftX LeftY RightX RightY (-1..1), TriggerLeft TriggerRight (0..1)
//   Tilt:<axis>              X Y Z: the accelerometer in g (-1..1)
//   Mouse:<button>           Left Right Middle                                   0 or 1
//   Ui:<object name>         1 while the button on that object is held down
//
// "UiUp", "UiDown", "UiLeft", "UiRight", "UiSubmit" and "UiCancel" drive the UI's keyboard
// and gamepad focus (UiFocus) at the start of each frame.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/UiInput.h"

namespace engine {

class Button;

class InputSystem : public System {
 public:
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
  void BindDefaults();
  std::vector<std::string> ControlsOf(std::string_view input) const;

  // --- what the game reads (as of the start of this frame) -------------------------------
  // Sum of the bound controls times their scale, clamped to -1..1.
  float Value(std::string_view input) const;
  bool Held(std::string_view input) const;
  // Became held / stopped being held this frame. A press and release between two frames
  // still counts as a press (and as a release the frame after).
  bool Pressed(std::string_view input) const;
  bool Released(std::string_view input) const;

  // --- what backends report ---------------------------------------------------------------
  void SetControl(const std::string& control, float value);
  float Control(std::string_view control) const;
  // Lets go of every control and pointer (the window lost focus).
  void ReleaseAll();

  // Pointers in window pixels, origin top left.
  void SetScreenSize(glm::vec2 pixels);
  bool PointerDown(int pointer, glm::vec2 position);
  void PointerMove(int pointer, glm::vec2 position);
  bool PointerUp(int pointer, glm::vec2 position);
  const std::map<int, glm::vec2>& Pointers() const { return pointers_; }
  UiInput& Ui() { return ui_; }

  // Shows every report above to `tap` before acting on it (nullptr: none).
  void SetTap(InputTap* tap) { tap_ = tap; }

 private:
  struct Binding {
    std::string control;
    float scale;
  };
  struct ControlState {
    float value = 0.0f;
    bool latched = false;  // went active since the last frame began
  };
  struct InputState {
    float value = 0.0f;
    bool held = false;
    bool wasHeld = false;
  };
  float ControlValue(const std::string& control, bool withLatch) const;
  float UiControl(World& world, const std::string& control);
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
};

}  // namespace engine
