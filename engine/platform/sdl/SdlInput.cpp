/*
 * Translates SDL events into named controls and numbered pointers of the InputSystem. Handle is
 * the way in: the pads are offered each event first, and what they do not claim is sorted by type
 * here. Mouse positions come in window points and finger positions as fractions of the window, and
 * both are converted to pixels before they are passed on. A finger holds its number in fingers_
 * from touch to lift, while pointer 0 stays the mouse's.
 */
#include "engine/platform/sdl/SdlInput.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/sdl/SdlWindow.h"

namespace engine {
namespace {

// The name completes a "Mouse:" control; null means the button has no control and its press is
// dropped.
const char* MouseButtonName(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return "Left";
    case SDL_BUTTON_RIGHT: return "Right";
    case SDL_BUTTON_MIDDLE: return "Middle";
    default: return nullptr;
  }
}

}  // namespace

SdlInput::SdlInput(InputSystem& input, const SdlWindow& window) : input_(input), window_(window), pads_(input) {
  // Touches and the mouse are told apart here; SDL must not fake one from the other.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Sensors are optional: if the subsystem does not start, the list stays empty and no tilt comes
  // from the device itself. SDL reports only sensors that have been opened.
  if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) {
    for (int i = 0; i < SDL_NumSensors(); ++i) {
      if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
      if (SDL_Sensor* sensor = SDL_SensorOpen(i)) sensors_.push_back(sensor);
    }
  }
}

SdlInput::~SdlInput() {
  for (SDL_Sensor* sensor : sensors_) SDL_SensorClose(sensor);
  SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

// Scales metres per second squared to units of gravity: 4.9 gives about 0.5, and a shake beyond
// one g is cut to 1. Device and controller sensors set the same three controls, so the latest
// reading wins.
void SdlInput::Tilt(const float* acceleration) {
  static const char* axes[3] = {"Tilt:X", "Tilt:Y", "Tilt:Z"};
  for (int i = 0; i < 3; ++i) {
    input_.SetControl(axes[i], std::clamp(acceleration[i] / SDL_STANDARD_GRAVITY, -1.0f, 1.0f));
  }
}

// Only a finger going down passes `create`. A move or lift of an unknown finger gets -1, which the
// callers drop by testing for a number above 0.
int SdlInput::FingerPointer(SDL_TouchID touch, SDL_FingerID finger, bool create) {
  const auto key = std::make_pair(touch, finger);
  if (auto it = fingers_.find(key); it != fingers_.end()) return it->second;
  if (!create) return -1;
  // The lowest free pointer number from 1, so ids stay small and are reused.
  int pointer = 1;
  // With 1 and 3 in use, 1 is found taken, the count moves to 2, and the break leaves before the
  // increment, so 2 is returned.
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
  if (pads_.Handle(event)) return;
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // A held key sends repeated downs; only the first press and the release change the control.
      // Scancodes name the key's place on the keyboard, so controls do not move with the layout.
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
      // Only the left button also acts as a pointer; the other named buttons are controls alone.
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
      input_.PointerDown(FingerPointer(event.tfinger.touchId, event.tfinger.fingerId, true),
                         FingerPosition(event.tfinger));
      break;
    case SDL_FINGERMOTION:
      if (const int pointer = FingerPointer(event.tfinger.touchId, event.tfinger.fingerId, false); pointer > 0) {
        input_.PointerMove(pointer, FingerPosition(event.tfinger));
      }
      break;
    case SDL_FINGERUP:
      if (const int pointer = FingerPointer(event.tfinger.touchId, event.tfinger.fingerId, false); pointer > 0) {
        input_.PointerUp(pointer, FingerPosition(event.tfinger));
        // Erased after the lookup and the release, which frees the number for the next finger to
        // touch.
        fingers_.erase(std::make_pair(event.tfinger.touchId, event.tfinger.fingerId));
      }
      break;
    // SdlPads enables these sensors but does not claim their events, so they arrive here.
    case SDL_CONTROLLERSENSORUPDATE:
      if (event.csensor.sensor == SDL_SENSOR_ACCEL) Tilt(event.csensor.data);
      break;
    case SDL_SENSORUPDATE:
      for (SDL_Sensor* sensor : sensors_) {
        if (SDL_SensorGetInstanceID(sensor) == event.sensor.which) Tilt(event.sensor.data);
      }
      break;
    case SDL_WINDOWEVENT:
      // Releases that happen while another window has the focus may not reach this one, so
      // whatever is held is let go now instead of staying stuck.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input_.ReleaseAll();
      break;
    default: break;
  }
}

}  // namespace engine
