#pragma once
// The on-screen driving controls: gas and brake pedals (held), left and right arrow buttons, a
// steering wheel turned by dragging (it springs back when let go) and steering by tilting the
// device. One steering input is active; each frame its controls are shown and the others
// hidden. Keyboard and gamepad drive the same inputs through the input system ("Gas",
// "Brake", "Steer", "Handbrake", "Tilt"), but only while the controls' own screen (the focus
// scope on their object) is the one on top: not under a page or a dialog, nor while their
// canvas is off. The controls are placed with the UI model's
// anchors, pivots and anchored positions, so other code may move them; a pedal pressed down
// sinks a little below its remembered home position. Where each control sits and what the
// pedals and arrows say is the game's: it hands in a DrivingControlsLayout.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/vehicle/DriveInput.h"

#include <glm/glm.hpp>

namespace engine {

// One on-screen control: anchored to a point of the canvas (0,0 bottom left, 1,1 top right),
// its centre `position` away from there, `size` in canvas units; `label` may be empty.
struct ControlPlacement {
  glm::vec2 anchor{0.0f};
  glm::vec2 position{0.0f};
  glm::vec2 size{0.0f};
  std::string label;
};

struct DrivingControlsLayout {
  ControlPlacement gasPedal;
  ControlPlacement brakePedal;
  ControlPlacement leftArrow;
  ControlPlacement rightArrow;
  ControlPlacement steeringWheel;  // its label is not drawn: the wheel is a picture
};

class DrivingControls : public Component {
 public:
  enum class Steering { TouchButtons, Tilt, SteeringWheel };
  static constexpr const char* kGasName = "GasPedal";
  static constexpr const char* kBrakeName = "BrakePedal";
  static constexpr const char* kLeftName = "LeftArrow";
  static constexpr const char* kRightName = "RightArrow";
  static constexpr const char* kWheelName = "SteeringWheel";

  Ref<Object> gasPedal;
  Ref<Object> brakePedal;
  Ref<Object> leftButton;
  Ref<Object> rightButton;
  Ref<Object> steeringWheel;
  // Where each pedal rests (its anchored position); read every frame.
  glm::vec2 gasPedalHome{0.0f};
  glm::vec2 brakePedalHome{0.0f};
  float pedalPressDepth = 10.0f;
  float wheelMaxDegrees = 200.0f;     // full lock
  float wheelReturnDegrees = 540.0f;  // per second when let go
  float buttonSteerRate = 3.5f;       // per second towards full lock
  float steerReturnRate = 5.0f;       // per second back to straight
  float tiltPerFullLock = 0.45f;      // g of tilt for full lock

  Steering GetSteering() const { return steering_; }
  void SetSteering(Steering steering) { steering_ = steering; }
  // Records the pedals' present anchored positions as their homes.
  void RememberPedalHomes();
  // After the wheel was moved: it forgets any drag in progress and stands straight.
  void ReinitSteeringWheel();
  float WheelDegrees() const { return wheelDegrees_; }

  // What the controls ask of the car now.
  DriveInput Current() const { return current_; }

  // Builds the controls under a canvas object, placed as `layout` says, and returns their
  // component.
  static DrivingControls& Build(Object& canvas, const DrivingControlsLayout& layout);

 protected:
  void Start() override;
  void Update() override;

 private:
  void ShowActiveInput();
  void DragWheel(float dt);
  void PressPedal(Object* pedal, glm::vec2 home) const;
  bool KeysDrive();

  Steering steering_ = Steering::TouchButtons;
  DriveInput current_;
  float steer_ = 0.0f;
  float wheelDegrees_ = 0.0f;
  int wheelPointer_ = -1;
  float lastPointerAngle_ = 0.0f;  // degrees, clockwise from straight up
};

}  // namespace engine
