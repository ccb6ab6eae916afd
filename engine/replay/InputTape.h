#pragma once
// A recording of what drives a run: each frame's clock step and the input reports (InputEvent)
// with the frame they came in, and where: before it (between frames, as a window's input
// comes) or in it (where DeferredInput hands code's input over). Played back into a world that starts where the
// recorded one stood, the frames step and react exactly as they did.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Result.h"
#include "engine/input/InputEvent.h"
#include "engine/replay/Bytes.h"

namespace engine {

struct TapeEvent {
  InputEvent::Kind kind = InputEvent::Kind::Control;
  bool inFrame = false;       // else before the frame
  std::uint32_t control = 0;  // Control: index into InputTape::controls
  float value = 0.0f;
  int pointer = 0;
  glm::vec2 position{0.0f};
};

struct InputTape {
  // The recorded clock followed the game's virtual clock (headless), not the wall clock.
  bool virtualClock = true;
  // The controls' names, by the index events give.
  std::vector<std::string> controls;
  // What was held when the recording started: controls with their values, pointers down.
  std::vector<std::pair<std::uint32_t, float>> heldControls;
  std::vector<std::pair<int, glm::vec2>> heldPointers;
  glm::vec2 screenSize{0.0f};
  // One clock step per frame, and for each frame the index of its first event (events are in
  // the order they came).
  std::vector<double> deltas;
  std::vector<std::uint32_t> firstEvent;
  std::vector<TapeEvent> events;

  std::size_t Frames() const { return deltas.size(); }
  // Frame `frame`'s events: [begin, end) into events.
  std::size_t EventsBegin(std::size_t frame) const { return firstEvent[frame]; }
  std::size_t EventsEnd(std::size_t frame) const {
    return frame + 1 < firstEvent.size() ? firstEvent[frame + 1] : events.size();
  }
  // Game seconds from the start to the end of frame `frames` (before time scaling).
  double Seconds(std::size_t frames) const;
  // The index of a control's name, added when new.
  std::uint32_t ControlIndex(std::string_view name);
};

void WriteTape(const InputTape& tape, ByteWriter& out);
// Reads what WriteTape wrote; a failure names the place where the bytes make no sense.
Result<InputTape> ReadTape(ByteReader& in);

}  // namespace engine
