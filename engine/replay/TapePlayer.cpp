/*
 * Replays the tape one frame for each Step, with frame_ as the position that the clock and Deliver
 * both read. Step hands over the input from before the frame, ticks the world, and moves on only
 * afterwards. Input from within the frame goes out when the tick reaches FrameStep, so the player
 * must be among the world's systems.
 */
#include "engine/replay/TapePlayer.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

namespace engine {

// Reads frame_ without moving it, so asking twice in a frame gives the same step; past the end the
// step is 0. It refers to the player, which must outlive it.
class TapePlayer::TapeClock final : public Clock {
 public:
  explicit TapeClock(const TapePlayer& player) : player_(player) {}
  double NextFrameDelta() override {
    const InputTape& tape = player_.Tape();
    return player_.frame_ < tape.Frames() ? tape.deltas[player_.frame_] : 0.0;
  }
  bool IsVirtual() const override { return player_.Tape().virtualClock; }

 private:
  const TapePlayer& player_;
};

TapePlayer::TapePlayer(std::shared_ptr<const InputTape> tape) : tape_(std::move(tape)) {}

std::unique_ptr<Clock> TapePlayer::MakeClock() { return std::make_unique<TapeClock>(*this); }

void TapePlayer::Prime(InputSystem& input) const {
  if (tape_->screenSize.x > 0.0f && tape_->screenSize.y > 0.0f) input.SetScreenSize(tape_->screenSize);
  for (const auto& [control, value] : tape_->heldControls) input.SetControl(tape_->controls[control], value);
  for (const auto& [pointer, position] : tape_->heldPointers) input.PointerDown(pointer, position);
}

bool TapePlayer::Step(World& world) {
  if (Done()) return false;
  Deliver(InputSystem::Of(world), false);
  inStep_ = true;
  world.Tick();
  inStep_ = false;
  ++frame_;
  return true;
}

void TapePlayer::FrameStep(World& world, float /*dt*/) {
  // A tick made outside Step delivers nothing.
  if (inStep_) Deliver(InputSystem::Of(world), true);
}

void TapePlayer::Deliver(InputSystem& input, bool inFrame) const {
  const InputTape& tape = *tape_;
  for (std::size_t i = tape.EventsBegin(frame_); i < tape.EventsEnd(frame_); ++i) {
    const TapeEvent& event = tape.events[i];
    // Step and FrameStep each go through the same range and take their part of it, in recorded
    // order.
    if (event.inFrame != inFrame) continue;
    switch (event.kind) {
      case InputEvent::Kind::Control: input.SetControl(tape.controls[event.control], event.value); break;
      case InputEvent::Kind::PointerDown: input.PointerDown(event.pointer, event.position); break;
      case InputEvent::Kind::PointerMove: input.PointerMove(event.pointer, event.position); break;
      case InputEvent::Kind::PointerUp: input.PointerUp(event.pointer, event.position); break;
      case InputEvent::Kind::ReleaseAll: input.ReleaseAll(); break;
      case InputEvent::Kind::ScreenSize: input.SetScreenSize(event.position); break;
    }
  }
}

}  // namespace engine
