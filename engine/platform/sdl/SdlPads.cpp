/*
 * Opens game controllers as they are plugged in and reports their buttons and axes as "Pad:" and
 * "PadAxis:" controls. Handle returns true for the events it owns, telling the caller to stop
 * there. The open handles belong to controllers_, keyed by joystick instance id, and are closed on
 * removal or in the destructor. Control names carry no controller id, so several pads drive the
 * same set of controls.
 */
#include "engine/platform/sdl/SdlPads.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

namespace engine {
namespace {

// Share of a stick's full travel treated as rest: raw 4915 of 32767 is just under it and becomes
// 0, 4916 passes. Values beyond it are not rescaled, so a stick steps from 0 straight to about
// 0.15.
constexpr float kStickDeadZone = 0.15f;

// Null for a button without a name here: Handle sets no control for it but still claims the event.
const char* ButtonName(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return "A";
    case SDL_CONTROLLER_BUTTON_B: return "B";
    case SDL_CONTROLLER_BUTTON_X: return "X";
    case SDL_CONTROLLER_BUTTON_Y: return "Y";
    case SDL_CONTROLLER_BUTTON_BACK: return "Back";
    case SDL_CONTROLLER_BUTTON_START: return "Start";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "LeftShoulder";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "RightShoulder";
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return "LeftStick";
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return "RightStick";
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return "DPadUp";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "DPadDown";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "DPadLeft";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "DPadRight";
    default: return nullptr;
  }
}

const char* AxisName(Uint8 axis) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: return "LeftX";
    case SDL_CONTROLLER_AXIS_LEFTY: return "LeftY";
    case SDL_CONTROLLER_AXIS_RIGHTX: return "RightX";
    case SDL_CONTROLLER_AXIS_RIGHTY: return "RightY";
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return "TriggerLeft";
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return "TriggerRight";
    default: return nullptr;
  }
}

}  // namespace

SdlPads::SdlPads(InputSystem& input) : input_(input) {
  // Remembered so that the destructor quits the subsystem only if this start succeeded.
  started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!started_) log::Warn("no game controller support: ", SDL_GetError());
  // Controllers present at start arrive as "device added" events too.
}

SdlPads::~SdlPads() {
  // The handles must be closed while the subsystem is still running, so this comes before the
  // quit.
  for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlPads::Open(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (controller == nullptr) {
    log::Warn("cannot open game controller ", deviceIndex, ": ", SDL_GetError());
    return;
  }
  // A device index is only good for opening, as it can shift when devices come and go. The
  // instance id stays the same while the controller is connected, and removal events carry it.
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  // SDL counts repeated opens of one controller, so this close only gives back the extra open and
  // the stored handle stays valid.
  if (controllers_.count(id) != 0) {
    SDL_GameControllerClose(controller);
    return;
  }
  controllers_[id] = controller;
  // SDL sends a controller's accelerometer readings only once the sensor is enabled; SdlInput
  // turns them into tilt.
  if (SDL_GameControllerHasSensor(controller, SDL_SENSOR_ACCEL)) {
    SDL_GameControllerSetSensorEnabled(controller, SDL_SENSOR_ACCEL, SDL_TRUE);
  }
  const char* name = SDL_GameControllerName(controller);
  log::Info("game controller connected: ", name != nullptr ? name : "unnamed");
}

void SdlPads::Close(SDL_JoystickID id) {
  auto it = controllers_.find(id);
  // A controller that was never stored, for example because opening it failed, has nothing to
  // release.
  if (it == controllers_.end()) return;
  // Read before the close, since the name belongs to the open controller.
  const char* name = SDL_GameControllerName(it->second);
  log::Info("game controller disconnected: ", name != nullptr ? name : "unnamed");
  SDL_GameControllerClose(it->second);
  controllers_.erase(it);
  // Nothing stays held by a pad that is gone (the keyboard's keys do); with none left, the
  // hints stop showing pad glyphs until the next press of anything.
  input_.ReleaseControls("Pad");
  if (controllers_.empty() && input_.LastDevice() == InputDevice::Pad)
    input_.Ui().Focus().NoteDevice(InputDevice::None);
}

bool SdlPads::Handle(const SDL_Event& event) {
  switch (event.type) {
    // SDL uses `which` in two ways: a device index when a controller is added, an instance id when
    // one is removed. The two must not be swapped.
    case SDL_CONTROLLERDEVICEADDED: Open(event.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: Close(event.cdevice.which); return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const char* name = ButtonName(event.cbutton.button)) {
        input_.SetControl(std::string("Pad:") + name, event.type == SDL_CONTROLLERBUTTONDOWN ? 1.0f : 0.0f);
      }
      return true;
    case SDL_CONTROLLERAXISMOTION:
      if (const char* name = AxisName(event.caxis.axis)) {
        // Raw values run from -32768 to 32767, so the lowest would come out just below -1 without
        // the clamp.
        float value = std::clamp(static_cast<float>(event.caxis.value) / 32767.0f, -1.0f, 1.0f);
        // The two triggers come after the stick axes in SDL's numbering. They skip the dead zone,
        // so even a light pull is reported.
        const bool trigger = event.caxis.axis >= SDL_CONTROLLER_AXIS_TRIGGERLEFT;
        if (!trigger && std::fabs(value) < kStickDeadZone) value = 0.0f;
        input_.SetControl(std::string("PadAxis:") + name, value);
      }
      return true;
    default: return false;
  }
}

}  // namespace engine
