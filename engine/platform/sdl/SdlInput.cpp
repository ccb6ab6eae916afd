#include "engine/platform/sdl/SdlInput.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/sdl/SdlWindow.h"

namespace engine {
namespace {

constexpr float kStickDeadZone = 0.15f;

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

const char* MouseButtonName(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return "Left";
    case SDL_BUTTON_RIGHT: return "Right";
    case SDL_BUTTON_MIDDLE: return "Middle";
    default: return nullptr;
  }
}

}  // namespace

SdlInput::SdlInput(InputSystem& input, const SdlWindow& window) : input_(input), window_(window) {
  // Touches and the mouse are told apart here; SDL must not fake one from the other.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) log::Warn("no game controller support: ", SDL_GetError());
  if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) {
    for (int i = 0; i < SDL_NumSensors(); ++i) {
      if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
      if (SDL_Sensor* sensor = SDL_SensorOpen(i)) sensors_.push_back(sensor);
    }
  }
  // Controllers present at start arrive as "device added" events.
}

SdlInput::~SdlInput() {
  for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
  for (SDL_Sensor* sensor : sensors_) SDL_SensorClose(sensor);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
}

void SdlInput::OpenController(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (controller == nullptr) {
    log::Warn("cannot open game controller ", deviceIndex, ": ", SDL_GetError());
    return;
  }
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  if (controllers_.count(id) != 0) {
    SDL_GameControllerClose(controller);
    return;
  }
  controllers_[id] = controller;
  if (SDL_GameControllerHasSensor(controller, SDL_SENSOR_ACCEL)) {
    SDL_GameControllerSetSensorEnabled(controller, SDL_SENSOR_ACCEL, SDL_TRUE);
  }
  log::Info("game controller: ", SDL_GameControllerName(controller));
}

void SdlInput::Tilt(const float* acceleration) {
  static const char* axes[3] = {"Tilt:X", "Tilt:Y", "Tilt:Z"};
  for (int i = 0; i < 3; ++i) {
    input_.SetControl(axes[i], std::clamp(acceleration[i] / SDL_STANDARD_GRAVITY, -1.0f, 1.0f));
  }
}

int SdlInput::FingerPointer(SDL_TouchID touch, SDL_FingerID finger, bool create) {
  const auto key = std::make_pair(touch, finger);
  if (auto it = fingers_.find(key); it != fingers_.end()) return it->second;
  if (!create) return -1;
  // The lowest free pointer number from 1, so ids stay small and are reused.
  int pointer = 1;
  for (bool taken = true; taken; ++pointer) {
    taken = std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& entry) { return entry.second == pointer; });
    if (!taken) break;
  }
  fingers_[key] = pointer;
  return pointer;
}

glm::vec2 SdlInput::FingerPosition(const SDL_TouchFingerEvent& finger) const {
  return glm::vec2(finger.x, finger.y) * glm::vec2(window_.DrawableSize());
}

void SdlInput::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (event.key.repeat == 0) {
        input_.SetControl(std::string("Key:") + SDL_GetScancodeName(event.key.keysym.scancode),
                          event.type == SDL_KEYDOWN ? 1.0f : 0.0f);
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      if (const char* name = MouseButtonName(event.button.button)) {
        input_.SetControl(std::string("Mouse:") + name, down ? 1.0f : 0.0f);
      }
      if (event.button.button == SDL_BUTTON_LEFT) {
        const glm::vec2 at = window_.PointsToPixels(glm::vec2(event.button.x, event.button.y));
        down ? static_cast<void>(input_.PointerDown(0, at)) : static_cast<void>(input_.PointerUp(0, at));
      }
      break;
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID) {
        input_.PointerMove(0, window_.PointsToPixels(glm::vec2(event.motion.x, event.motion.y)));
      }
      break;
    case SDL_FINGERDOWN:
      input_.PointerDown(FingerPointer(event.tfinger.touchId, event.tfinger.fingerId, true), FingerPosition(event.tfinger));
      break;
    case SDL_FINGERMOTION:
      if (const int pointer = FingerPointer(event.tfinger.touchId, event.tfinger.fingerId, false); pointer > 0) {
        input_.PointerMove(pointer, FingerPosition(event.tfinger));
      }
      break;
    case SDL_FINGERUP:
      if (const int pointer = FingerPointer(event.tfinger.touchId, event.tfinger.fingerId, false); pointer > 0) {
        input_.PointerUp(pointer, FingerPosition(event.tfinger));
        fingers_.erase(std::make_pair(event.tfinger.touchId, event.tfinger.fingerId));
      }
      break;
    case SDL_CONTROLLERDEVICEADDED:
      OpenController(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = controllers_.find(event.cdevice.which); it != controllers_.end()) {
        SDL_GameControllerClose(it->second);
        controllers_.erase(it);
        input_.ReleaseAll();  // nothing stays held by a pad that is gone
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const char* name = ButtonName(event.cbutton.button)) {
        input_.SetControl(std::string("Pad:") + name, event.type == SDL_CONTROLLERBUTTONDOWN ? 1.0f : 0.0f);
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (const char* name = AxisName(event.caxis.axis)) {
        float value = std::clamp(static_cast<float>(event.caxis.value) / 32767.0f, -1.0f, 1.0f);
        const bool trigger = event.caxis.axis >= SDL_CONTROLLER_AXIS_TRIGGERLEFT;
        if (!trigger && std::fabs(value) < kStickDeadZone) value = 0.0f;
        input_.SetControl(std::string("PadAxis:") + name, value);
      }
      break;
    case SDL_CONTROLLERSENSORUPDATE:
      if (event.csensor.sensor == SDL_SENSOR_ACCEL) Tilt(event.csensor.data);
      break;
    case SDL_SENSORUPDATE:
      for (SDL_Sensor* sensor : sensors_) {
        if (SDL_SensorGetInstanceID(sensor) == event.sensor.which) Tilt(event.sensor.data);
      }
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input_.ReleaseAll();
      break;
    default:
      break;
  }
}

}  // namespace engine
