// Recording a world's run onto a tape and playing it into a fresh world: the frames step and
// react exactly as they did, whether the input came between frames (a window's devices) or in
// a frame (code that sends input through DeferredInput), on a clock whose steps vary.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/input/DeferredInput.h"
#include "engine/input/InputSystem.h"
#include "engine/replay/TapePlayer.h"
#include "engine/replay/TapeRecorder.h"

namespace engine {
namespace {

// Turns input into state that drifts apart at the first difference: a position integrated
// through a non-linear step, horn presses counted, pointers summed.
class Follower : public Component {
 public:
  double position = 0.0;
  double speed = 0.0;
  int horns = 0;
  double pointerSum = 0.0;
  // Sends its own input through DeferredInput, as the game's own player does.
  bool sendsInput = false;

 protected:
  void FixedUpdate() override {
    const InputSystem& input = InputSystem::Of(GetWorld());
    speed += (input.Value("Gas") - 0.1 * speed * speed) * kFixedStep;
    position += std::sin(speed + input.Value("Steer")) * kFixedStep;
  }
  void Update() override {
    InputSystem& input = InputSystem::Of(GetWorld());
    if (input.Pressed("Horn")) ++horns;
    for (const auto& [pointer, at] : input.Pointers()) pointerSum += pointer + at.x * 0.001 + at.y;
    if (sendsInput) {
      const double t = GetWorld().Time();
      DeferredInput::Of(GetWorld()).SetControl("PadAxis:LeftX", static_cast<float>(std::sin(t * 3.0)));
      if (GetWorld().FrameCount() % 40 == 0) DeferredInput::Of(GetWorld()).Tap({100.0f, 50.0f});
    }
  }
};

// Frame steps that vary as a window's do; not the virtual clock.
class JitteryClock final : public Clock {
 public:
  double NextFrameDelta() override { return (160 + (n_++ * 37) % 23) / 10000.0; }
  bool IsVirtual() const override { return false; }

 private:
  int n_ = 0;
};

struct Outcome {
  double position;
  double speed;
  int horns;
  double pointerSum;
  double time;
  bool operator==(const Outcome& other) const {
    return std::bit_cast<std::uint64_t>(position) == std::bit_cast<std::uint64_t>(other.position) &&
           std::bit_cast<std::uint64_t>(speed) == std::bit_cast<std::uint64_t>(other.speed) && horns == other.horns &&
           pointerSum == other.pointerSum && time == other.time;
  }
};

Outcome OutcomeOf(const World& world, const Follower& follower) {
  return {follower.position, follower.speed, follower.horns, follower.pointerSum, world.Time()};
}

// A device's input between frames, as a window delivers it.
void DeviceInput(InputSystem& input, int frame) {
  if (frame == 3) input.SetControl("Key:W", 1.0f);
  if (frame == 10) input.SetControl("Key:H", 1.0f);
  if (frame == 11) input.SetControl("Key:H", 0.0f);
  if (frame == 20) input.SetScreenSize({1280.0f, 720.0f});
  if (frame == 30) input.PointerDown(1, {200.0f, 300.0f});
  if (frame > 30 && frame < 50) input.PointerMove(1, {200.0f + frame, 300.0f});
  if (frame == 50) input.PointerUp(1, {250.0f, 300.0f});
  if (frame == 60) {
    input.SetControl("Key:H", 1.0f);  // pressed and let go between two frames: still a press
    input.SetControl("Key:H", 0.0f);
  }
  if (frame == 70) input.ReleaseAll();
  if (frame == 80) input.SetControl("Key:S", 1.0f);
}

TEST(Tape, ARecordedRunPlaysBackToTheSameStateFrameByFrame) {
  World recorded(std::make_unique<JitteryClock>());
  InputSystem& input = InputSystem::Of(recorded);
  TapeRecorder& recorder = recorded.AddSystem(std::make_unique<TapeRecorder>(recorded));
  Follower& original = recorded.CreateObject("Follower").AddComponent<Follower>();
  original.sendsInput = true;
  input.SetControl("Key:D", 1.0f);  // held before the recording starts
  for (int frame = 0; frame < 5; ++frame) recorded.Tick();
  const World::TimeState start = recorded.SavedTime();
  const Outcome before = OutcomeOf(recorded, original);
  recorder.Start();
  std::vector<Outcome> frames;
  for (int frame = 0; frame < 120; ++frame) {
    DeviceInput(input, frame);
    recorded.Tick();
    frames.push_back(OutcomeOf(recorded, original));
  }
  auto tape = std::make_shared<const InputTape>(recorder.Stop());
  ASSERT_EQ(tape->Frames(), 120u);
  EXPECT_FALSE(tape->virtualClock);
  EXPECT_EQ(tape->heldControls.size(), 2u);  // Key:D and the player's stick

  // A fresh world where the recorded one stood: the same clock, the same follower state.
  World played;
  TapePlayer& player = played.AddSystem(std::make_unique<TapePlayer>(tape));
  Follower& copy = played.CreateObject("Follower").AddComponent<Follower>();
  copy.position = before.position;
  copy.speed = before.speed;
  copy.horns = before.horns;
  copy.pointerSum = before.pointerSum;
  player.Prime(InputSystem::Of(played));
  played.Tick();  // what was held is held, not newly pressed, when the tape begins
  copy.position = before.position;
  copy.speed = before.speed;
  ASSERT_TRUE(played.RestoreTime(start));
  played.SetClock(player.MakeClock());
  for (std::size_t frame = 0; frame < frames.size(); ++frame) {
    ASSERT_TRUE(player.Step(played));
    ASSERT_TRUE(OutcomeOf(played, copy) == frames[frame]) << "frame " << frame;
  }
  EXPECT_FALSE(player.Step(played));
  EXPECT_EQ(copy.horns, 2);
}

TEST(Tape, ReportsThatChangeNothingAreLeftOut) {
  World world;
  InputSystem& input = InputSystem::Of(world);
  TapeRecorder& recorder = world.AddSystem(std::make_unique<TapeRecorder>(world));
  recorder.Start();
  input.SetControl("Key:W", 1.0f);
  input.SetControl("Key:W", 1.0f);
  input.SetScreenSize(input.Ui().ScreenSize());
  world.Tick();
  input.SetControl("Key:W", 1.0f);
  input.SetControl("Key:W", 0.0f);
  world.Tick();
  const InputTape tape = recorder.Stop();
  ASSERT_EQ(tape.events.size(), 2u);
  EXPECT_EQ(tape.EventsEnd(0) - tape.EventsBegin(0), 1u);
  EXPECT_EQ(tape.events[1].value, 0.0f);
}

TEST(Tape, WrittenAndReadBackItIsTheSame) {
  InputTape tape;
  tape.virtualClock = false;
  tape.screenSize = {1280.0f, 720.0f};
  const std::uint32_t gas = tape.ControlIndex("Autoplay:Gas");
  const std::uint32_t key = tape.ControlIndex("Key:Return");
  tape.heldControls = {{key, 1.0f}};
  tape.heldPointers = {{2, {10.5f, 20.25f}}};
  // Steps: the virtual clock's, repeated; wall-clock ticks; a step of no round number.
  tape.deltas = {1.0 / 60.0, 1.0 / 60.0, 0.0167, 0.0159, 0.0, 0.1, 0.016123456789};
  const std::vector<TapeEvent> events = {
      {.kind = InputEvent::Kind::Control, .control = gas, .value = 0.5f},
      {.kind = InputEvent::Kind::Control, .inFrame = true, .control = gas, .value = -0.0f},
      {.kind = InputEvent::Kind::Control, .control = gas, .value = 0.123456f},
      {.kind = InputEvent::Kind::Control, .control = key, .value = std::numeric_limits<float>::quiet_NaN()},
      {.kind = InputEvent::Kind::PointerDown, .inFrame = true, .pointer = -1, .position = {1.0f, 2.0f}},
      {.kind = InputEvent::Kind::PointerMove, .pointer = 3, .position = {-5.0f, 1e6f}},
      {.kind = InputEvent::Kind::PointerUp, .pointer = 3, .position = {0.0f, 0.0f}},
      {.kind = InputEvent::Kind::ReleaseAll},
      {.kind = InputEvent::Kind::ScreenSize, .position = {1920.0f, 1080.0f}},
  };
  tape.events = events;
  tape.firstEvent = {0, 0, 3, 3, 5, 8, 9};

  ByteWriter out;
  WriteTape(tape, out);
  ByteReader in(out.Bytes(), "the tape");
  const Result<InputTape> read = ReadTape(in);
  ASSERT_TRUE(read) << read.Error();
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(read->virtualClock, tape.virtualClock);
  EXPECT_EQ(read->controls, tape.controls);
  EXPECT_EQ(read->screenSize, tape.screenSize);
  EXPECT_EQ(read->heldControls, tape.heldControls);
  EXPECT_EQ(read->heldPointers, tape.heldPointers);
  EXPECT_EQ(read->firstEvent, tape.firstEvent);
  ASSERT_EQ(read->deltas.size(), tape.deltas.size());
  for (std::size_t i = 0; i < tape.deltas.size(); ++i) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(read->deltas[i]), std::bit_cast<std::uint64_t>(tape.deltas[i])) << i;
  }
  ASSERT_EQ(read->events.size(), events.size());
  for (std::size_t i = 0; i < events.size(); ++i) {
    const TapeEvent& a = events[i];
    const TapeEvent& b = read->events[i];
    EXPECT_EQ(a.kind, b.kind) << i;
    EXPECT_EQ(a.inFrame, b.inFrame) << i;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(a.value), std::bit_cast<std::uint32_t>(b.value)) << i;
    EXPECT_EQ(a.pointer, b.pointer) << i;
    EXPECT_EQ(a.position, b.position) << i;
  }

  // Every cut of the bytes is refused, never misread.
  for (std::size_t size = 0; size < out.Size(); ++size) {
    ByteReader cut(std::span(out.Bytes()).first(size), "the tape");
    EXPECT_FALSE(ReadTape(cut)) << size;
  }
}

}  // namespace
}  // namespace engine
