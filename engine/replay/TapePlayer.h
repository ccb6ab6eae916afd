#pragma once
// Plays an InputTape into a world: a clock that gives the recorded frame steps, and the input
// reports handed to the world's input system at the places they came: those from between the
// frames before the frame (Step), those from within a frame where DeferredInput hands code's
// input over (FrameStep, at its order).
#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/System.h"
#include "engine/input/DeferredInput.h"
#include "engine/replay/InputTape.h"

namespace engine {

class InputSystem;
class World;

class TapePlayer final : public System {
 public:
  static constexpr int kOrder = DeferredInput::kOrder;

  explicit TapePlayer(std::shared_ptr<const InputTape> tape);

  // The clock the world plays the tape on: the recorded steps, virtual or not as recorded.
  std::unique_ptr<Clock> MakeClock();
  // Holds what was held when the recording started and sets the recorded screen size; before
  // the first frame, and a frame ahead of it where a press must not count as new.
  void Prime(InputSystem& input) const;

  // Plays the next frame: the input from before it, then the frame. False when the tape is over.
  bool Step(World& world);
  std::size_t Frame() const { return frame_; }
  std::size_t Frames() const { return tape_->Frames(); }
  bool Done() const { return frame_ >= tape_->Frames(); }
  const InputTape& Tape() const { return *tape_; }

  int Order() const override { return kOrder; }
  void FrameStep(World& world, float dt) override;

 private:
  class TapeClock;
  void Deliver(InputSystem& input, bool inFrame) const;

  std::shared_ptr<const InputTape> tape_;
  std::size_t frame_ = 0;  // the next frame to play
  bool inStep_ = false;    // Step's frame is under way: its input from within it is due
};

}  // namespace engine
