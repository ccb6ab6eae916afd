#pragma once
// The game controllers, plugged in or out while the game runs: each one SDL reports is opened
// and its buttons and axes become the input system's "Pad:" and "PadAxis:" controls; one
// unplugged is closed and lets go of what it held, and with the last one gone the key hints
// stop showing pad glyphs. Needs SDL's game controller subsystem (SdlPads starts it).
#include <SDL.h>

#include <map>

namespace engine {

class InputSystem;

class SdlPads {
 public:
  explicit SdlPads(InputSystem& input);
  ~SdlPads();
  SdlPads(const SdlPads&) = delete;
  SdlPads& operator=(const SdlPads&) = delete;

  // Takes the controller events (added, removed, buttons, axes); false for any other event.
  bool Handle(const SDL_Event& event);
  int Count() const { return static_cast<int>(controllers_.size()); }

 private:
  void Open(int deviceIndex);
  void Close(SDL_JoystickID id);

  InputSystem& input_;
  bool started_ = false;
  std::map<SDL_JoystickID, SDL_GameController*> controllers_;
};

}  // namespace engine
