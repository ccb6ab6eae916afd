#pragma once
// Turns SDL events into the input system's controls and pointers: keyboard scancodes, the
// mouse (pointer 0), fingers (pointers 1..n, several at once), game controllers (SdlPads, as
// they come and go) and accelerometers (device sensors and controllers' own).
#include <SDL.h>

#include <glm/glm.hpp>

#include <map>
#include <utility>
#include <vector>

#include "engine/platform/sdl/SdlPads.h"

namespace engine {

class InputSystem;
class SdlWindow;

class SdlInput {
 public:
  SdlInput(InputSystem& input, const SdlWindow& window);
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  void Handle(const SDL_Event& event);

 private:
  void Tilt(const float* acceleration);
  int FingerPointer(SDL_TouchID touch, SDL_FingerID finger, bool create);
  glm::vec2 FingerPosition(const SDL_TouchFingerEvent& finger) const;

  InputSystem& input_;
  const SdlWindow& window_;
  SdlPads pads_;
  std::vector<SDL_Sensor*> sensors_;
  std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers_;
};

}  // namespace engine
