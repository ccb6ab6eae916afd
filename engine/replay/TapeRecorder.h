#pragma once
// Records a world's run onto an InputTape: each frame's clock step and every input report with
// the frame it came in. Added to a world (as one of its systems, for the world's life) it sees
// all input from then on (it taps the input system); it writes a tape only between Start and
// Stop.
//
// Reports that change nothing (a control set to the value it has, the screen to its size) are
// left out: they would change nothing when played either.
#include <map>
#include <string>
#include <vector>

#include "engine/core/System.h"
#include "engine/input/InputEvent.h"
#include "engine/replay/InputTape.h"

namespace engine {

class World;

class TapeRecorder final : public System, public InputTap {
 public:
  // First of the frame, before any input is handed over at its start.
  static constexpr int kOrder = -1000;

  explicit TapeRecorder(World& world);
  TapeRecorder(const TapeRecorder&) = delete;
  TapeRecorder& operator=(const TapeRecorder&) = delete;

  // A new tape from the next frame on, with what is held now.
  void Start();
  // The tape so far; recording stops.
  InputTape Stop();
  bool Recording() const { return recording_; }
  std::size_t Frames() const { return tape_.Frames(); }

  int Order() const override { return kOrder; }
  void BeginFrame(World& world) override;
  void Seen(const InputSystem& input, const InputEvent& event) override;

 private:
  World& world_;
  bool recording_ = false;
  bool frameOpen_ = false;  // the tape's latest frame is under way
  InputTape tape_;
  std::vector<TapeEvent> beforeFrame_;
  // What is held, followed from every report since the recorder was attached.
  std::map<std::string, float, std::less<>> held_;
  std::map<int, glm::vec2> pointers_;
  glm::vec2 screenSize_{0.0f};
};

}  // namespace engine
