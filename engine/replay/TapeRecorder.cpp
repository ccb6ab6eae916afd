/*
 * Listens to the input system's reports and sorts them into the frames of a tape. What is held,
 * and the screen size, are followed even when not recording, so that Start can put them at the
 * head of a tape. Reports from between frames wait in beforeFrame_ until BeginFrame opens the next
 * one.
 */
#include "engine/replay/TapeRecorder.h"

#include <bit>
#include <utility>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

namespace engine {

TapeRecorder::TapeRecorder(World& world) : world_(world) {
  InputSystem& input = InputSystem::Of(world);
  screenSize_ = input.Ui().ScreenSize();
  input.SetTap(this);
}

void TapeRecorder::Start() {
  tape_ = InputTape{};
  tape_.virtualClock = world_.GetClock().IsVirtual();
  tape_.screenSize = screenSize_;
  for (const auto& [name, value] : held_) tape_.heldControls.emplace_back(tape_.ControlIndex(name), value);
  for (const auto& [pointer, position] : pointers_) tape_.heldPointers.emplace_back(pointer, position);
  beforeFrame_.clear();
  // If Start comes in the middle of a frame, the reports still to come in it wait for the first
  // recorded one.
  frameOpen_ = false;
  recording_ = true;
}

InputTape TapeRecorder::Stop() {
  recording_ = false;
  frameOpen_ = false;
  // Reports waiting for a frame that was never begun are dropped.
  beforeFrame_.clear();
  return std::exchange(tape_, InputTape{});
}

void TapeRecorder::BeginFrame(World& world) {
  if (!recording_) return;
  tape_.deltas.push_back(world.FrameDelta());
  // Taken before the insert, so the range starts at the waiting reports: with 5 events so far and
  // 2 waiting, it starts at 5, and input from within the frame follows from 7.
  tape_.firstEvent.push_back(static_cast<std::uint32_t>(tape_.events.size()));
  tape_.events.insert(tape_.events.end(), beforeFrame_.begin(), beforeFrame_.end());
  beforeFrame_.clear();
  frameOpen_ = true;
}

void TapeRecorder::Seen(const InputSystem& input, const InputEvent& event) {
  TapeEvent entry{.kind = event.kind, .pointer = event.pointer, .position = event.position};
  switch (event.kind) {
    case InputEvent::Kind::Control: {
      // Leaves out a report that changes nothing. This needs input to still hold the old value, so
      // Seen has to be called before the report takes effect.
      if (std::bit_cast<std::uint32_t>(input.Control(event.control)) == std::bit_cast<std::uint32_t>(event.value))
        return;
      if (auto it = held_.find(event.control); it != held_.end()) {
        if (event.value == 0.0f) {
          held_.erase(it);
        } else {
          it->second = event.value;
        }
      } else if (event.value != 0.0f) {
        held_.emplace(std::string(event.control), event.value);
      }
      // ControlIndex may add a name to tape_, so it is asked only while recording.
      if (recording_) {
        entry.control = tape_.ControlIndex(event.control);
        entry.value = event.value;
      }
      break;
    }
    case InputEvent::Kind::ScreenSize:
      if (event.position == screenSize_) return;
      screenSize_ = event.position;
      break;
    case InputEvent::Kind::PointerDown: pointers_[event.pointer] = event.position; break;
    case InputEvent::Kind::PointerMove:
      if (auto it = pointers_.find(event.pointer); it != pointers_.end()) it->second = event.position;
      break;
    case InputEvent::Kind::PointerUp: pointers_.erase(event.pointer); break;
    case InputEvent::Kind::ReleaseAll:
      held_.clear();
      pointers_.clear();
      break;
  }
  if (!recording_) return;
  // Inside a frame the report came where DeferredInput hands code's input over; between
  // frames it comes before the next one.
  if (world_.InFrame() && frameOpen_) {
    entry.inFrame = true;
    tape_.events.push_back(entry);
  } else {
    beforeFrame_.push_back(entry);
  }
}

}  // namespace engine
