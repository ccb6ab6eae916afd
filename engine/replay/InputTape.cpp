/*
 * Turns an InputTape into compact bytes and back. The layout runs from the clock kind, control
 * names and starting state to the frame steps, the event count of each frame and last the events,
 * so that control indices are read after the names they point to. Writer and reader keep the same
 * running values (previous, previousTicks, lastSteps) and must update them in the same cases, or
 * the differences that follow decode wrongly. ReadTape checks counts, control indices and codes as
 * it goes.
 */
#include "engine/replay/InputTape.h"

#include <bit>
#include <cmath>

#include "engine/core/Clock.h"

namespace engine {
namespace {

// Many values sit on a grid of 1/1024 (keys, pedals and sticks of code): those go as whole
// steps from the control's previous value, others by their bits.
constexpr float kGrid = 1024.0f;
// Counted in steps, so it allows values up to 1024 either way; whole numbers of this size are
// exact in a float.
constexpr std::int64_t kGridLimit = 1 << 20;

bool OnGrid(float value, std::int64_t& steps) {
  const float scaled = value * kGrid;
  if (!std::isfinite(scaled) || std::fabs(scaled) > static_cast<float>(kGridLimit)) return false;
  steps = static_cast<std::int64_t>(scaled);
  return static_cast<float>(steps) / kGrid == value && std::bit_cast<std::uint32_t>(value) != 0x80000000u;
}

// The codes of an event's first byte: its kind, where it came, and how a control's value
// follows.
constexpr std::uint8_t kInFrame = 0x08;
constexpr std::uint8_t kValueBits = 0x10;  // the value's bits follow, not grid steps

// Clock steps: the same as the frame before; whole ticks of the wall clock (WallClock), as
// steps from the ticks of the frame before; or exact bits.
enum StepCode : std::uint8_t { kSameStep = 0, kTicks = 1, kStepBits = 2 };
constexpr double kTicksPerSecond = WallClock::kTicksPerSecond;

// Accepts a step only when its rounded ticks divide back to an equal double, as ReadTape makes
// that same division. The negated test also turns away NaN, and the upper bound keeps llround's
// argument small.
bool InTicks(double seconds, std::int64_t& ticks) {
  if (!(seconds >= 0.0) || seconds > 1e6) return false;
  ticks = std::llround(seconds * kTicksPerSecond);
  return static_cast<double>(ticks) / kTicksPerSecond == seconds;
}

// ReadTape's limits: a tape with more names than this, or a longer name, is refused.
constexpr std::size_t kMaxControls = 4096;
constexpr std::size_t kMaxControlName = 256;

}  // namespace

// Takes a number of frames, not an index: Seconds(2) adds deltas 0 and 1. A number past the end
// gives the length of the whole tape.
double InputTape::Seconds(std::size_t frames) const {
  double seconds = 0.0;
  for (std::size_t i = 0; i < frames && i < deltas.size(); ++i) seconds += deltas[i];
  return seconds;
}

// Adds only at the end, so indices given out earlier stay good.
std::uint32_t InputTape::ControlIndex(std::string_view name) {
  for (std::size_t i = 0; i < controls.size(); ++i) {
    if (controls[i] == name) return static_cast<std::uint32_t>(i);
  }
  controls.emplace_back(name);
  return static_cast<std::uint32_t>(controls.size() - 1);
}

// Expects a consistent tape: one firstEvent per delta, in rising order, and event controls that
// lie within controls, as they are used here unchecked. A change to the order or the codes has to
// be made in ReadTape too.
void WriteTape(const InputTape& tape, ByteWriter& out) {
  out.U8(tape.virtualClock ? 1 : 0);
  out.Varint(tape.controls.size());
  for (const std::string& name : tape.controls) out.Text(name);
  out.F32(tape.screenSize.x);
  out.F32(tape.screenSize.y);
  out.Varint(tape.heldControls.size());
  for (const auto& [control, value] : tape.heldControls) {
    out.Varint(control);
    out.F32(value);
  }
  out.Varint(tape.heldPointers.size());
  for (const auto& [pointer, position] : tape.heldPointers) {
    out.Signed(pointer);
    out.F32(position.x);
    out.F32(position.y);
  }

  out.Varint(tape.deltas.size());
  // Not a possible step, so the first frame is not written as a repeat, which ReadTape refuses.
  double previous = -1.0;
  std::int64_t previousTicks = 0;
  for (double delta : tape.deltas) {
    std::int64_t ticks = 0;
    if (std::bit_cast<std::uint64_t>(delta) == std::bit_cast<std::uint64_t>(previous)) {
      out.U8(kSameStep);
    } else if (InTicks(delta, ticks)) {
      out.U8(kTicks);
      // Counts from the last frame written as ticks; a frame in exact bits leaves previousTicks
      // alone. Ticks of 100, 100 and 103 go as +100, a repeat and +3.
      out.Signed(ticks - previousTicks);
      previousTicks = ticks;
    } else {
      out.U8(kStepBits);
      out.F64(delta);
    }
    previous = delta;
  }
  // Events per frame, then the events.
  for (std::size_t frame = 0; frame < tape.Frames(); ++frame)
    out.Varint(tape.EventsEnd(frame) - tape.EventsBegin(frame));
  // One running value per control, starting from 0 whatever heldControls says.
  std::vector<std::int64_t> lastSteps(tape.controls.size(), 0);
  for (const TapeEvent& event : tape.events) {
    // The kind has the low three bits, which ReadTape takes out with 0x07, so kinds must stay
    // below 8.
    std::uint8_t code = static_cast<std::uint8_t>(event.kind) | (event.inFrame ? kInFrame : 0);
    switch (event.kind) {
      case InputEvent::Kind::Control: {
        std::int64_t steps = 0;
        const bool grid = OnGrid(event.value, steps);
        out.U8(code | (grid ? 0 : kValueBits));
        out.Varint(event.control);
        if (grid) {
          // A control going to 0.5, then 1, then 0 is written as +512, +512 and -1024.
          out.Signed(steps - lastSteps[event.control]);
          lastSteps[event.control] = steps;
        } else {
          // Off the grid, lastSteps keeps the last value that was on it, as it does in ReadTape.
          out.F32(event.value);
        }
        break;
      }
      case InputEvent::Kind::PointerDown:
      case InputEvent::Kind::PointerMove:
      case InputEvent::Kind::PointerUp:
        out.U8(code);
        out.Signed(event.pointer);
        out.F32(event.position.x);
        out.F32(event.position.y);
        break;
      case InputEvent::Kind::ScreenSize:
        out.U8(code);
        out.F32(event.position.x);
        out.F32(event.position.y);
        break;
      case InputEvent::Kind::ReleaseAll: out.U8(code); break;
    }
  }
}

// Returns at the first failure, so a partly filled tape is not handed out. Bytes behind the last
// event are left in the reader for the caller.
Result<InputTape> ReadTape(ByteReader& in) {
  InputTape tape;
  const auto clock = in.U8();
  if (!clock) return clock.TakeFailure();
  if (*clock > 1) return in.Bad("an unknown kind of clock");
  tape.virtualClock = *clock == 1;

  const auto controls = in.Count(1);
  if (!controls) return controls.TakeFailure();
  if (*controls > kMaxControls) return in.Bad("more than " + std::to_string(kMaxControls) + " controls");
  for (std::size_t i = 0; i < *controls; ++i) {
    auto name = in.Text(kMaxControlName);
    if (!name) return name.TakeFailure();
    tape.controls.push_back(std::move(*name));
  }
  const auto width = in.F32();
  const auto height = in.F32();
  // One check covers both: a failed read does not move the reader, so when width runs short,
  // height does too. The x and y pairs below rely on the same.
  if (!height) return height.TakeFailure();
  tape.screenSize = {*width, *height};

  // Every control index read passes through here, so lastSteps below and TapePlayer can index by
  // it directly.
  auto readControlIndex = [&]() -> Result<std::uint32_t> {
    const auto index = in.Varint();
    if (!index) return index.TakeFailure();
    if (*index >= tape.controls.size()) return in.Bad("control " + std::to_string(*index) + " is not in the list");
    return static_cast<std::uint32_t>(*index);
  };
  // An index takes at least one byte and its value four.
  const auto held = in.Count(5);
  if (!held) return held.TakeFailure();
  for (std::size_t i = 0; i < *held; ++i) {
    const auto control = readControlIndex();
    if (!control) return control.TakeFailure();
    const auto value = in.F32();
    if (!value) return value.TakeFailure();
    tape.heldControls.emplace_back(*control, *value);
  }
  // At least one byte for the pointer and four for each coordinate.
  const auto pointers = in.Count(9);
  if (!pointers) return pointers.TakeFailure();
  for (std::size_t i = 0; i < *pointers; ++i) {
    const auto pointer = in.Signed();
    if (!pointer) return pointer.TakeFailure();
    const auto x = in.F32();
    const auto y = in.F32();
    if (!y) return y.TakeFailure();
    tape.heldPointers.emplace_back(static_cast<int>(*pointer), glm::vec2(*x, *y));
  }

  // At least one byte for a frame's step and one for its event count, which bounds the reserve by
  // the bytes present.
  const auto frames = in.Count(2);
  if (!frames) return frames.TakeFailure();
  tape.deltas.reserve(*frames);
  double previous = -1.0;
  std::int64_t previousTicks = 0;
  for (std::size_t i = 0; i < *frames; ++i) {
    const auto code = in.U8();
    if (!code) return code.TakeFailure();
    double delta = 0.0;
    if (*code == kSameStep) {
      if (i == 0) return in.Bad("the first frame repeats a step that is not there");
      delta = previous;
    } else if (*code == kTicks) {
      const auto step = in.Signed();
      if (!step) return step.TakeFailure();
      if (*step > (1ll << 40) || *step < -(1ll << 40)) return in.Bad("a frame step out of range");
      previousTicks += *step;
      delta = static_cast<double>(previousTicks) / kTicksPerSecond;
    } else if (*code == kStepBits) {
      const auto bits = in.F64();
      if (!bits) return bits.TakeFailure();
      delta = *bits;
    } else {
      return in.Bad("an unknown frame step code " + std::to_string(*code));
    }
    // NaN fails every comparison and so is caught by the negated one; infinity needs the second
    // test.
    if (!(delta >= 0.0) || !std::isfinite(delta)) return in.Bad("a frame step that is not a time");
    tape.deltas.push_back(delta);
    previous = delta;
  }
  std::size_t total = 0;
  tape.firstEvent.reserve(*frames);
  for (std::size_t i = 0; i < *frames; ++i) {
    const auto count = in.Count(1);
    if (!count) return count.TakeFailure();
    // Adds the counts up into start indices: counts of 2, 0 and 3 give 0, 2 and 2, so the frame
    // without events gets an empty range.
    tape.firstEvent.push_back(static_cast<std::uint32_t>(total));
    total += *count;
    // Each event takes at least its code byte, so a larger total is damage, caught before the
    // reserve.
    if (total > in.Left()) return in.Bad("more events than the bytes left can hold");
  }
  tape.events.reserve(total);
  std::vector<std::int64_t> lastSteps(tape.controls.size(), 0);
  for (std::size_t i = 0; i < total; ++i) {
    const auto code = in.U8();
    if (!code) return code.TakeFailure();
    TapeEvent event;
    const std::uint8_t kind = *code & 0x07;
    if (kind > static_cast<std::uint8_t>(InputEvent::Kind::ScreenSize) ||
        (*code & ~(0x07 | kInFrame | kValueBits)) != 0) {
      return in.Bad("an unknown event code " + std::to_string(*code));
    }
    event.kind = static_cast<InputEvent::Kind>(kind);
    event.inFrame = (*code & kInFrame) != 0;
    switch (event.kind) {
      case InputEvent::Kind::Control: {
        const auto control = readControlIndex();
        if (!control) return control.TakeFailure();
        event.control = *control;
        if ((*code & kValueBits) != 0) {
          const auto value = in.F32();
          if (!value) return value.TakeFailure();
          event.value = *value;
        } else {
          const auto step = in.Signed();
          if (!step) return step.TakeFailure();
          const std::int64_t steps = lastSteps[event.control] + *step;
          if (steps > kGridLimit || steps < -kGridLimit) return in.Bad("a control value out of range");
          lastSteps[event.control] = steps;
          // The same division that OnGrid tested, so the float comes back exactly.
          event.value = static_cast<float>(steps) / kGrid;
        }
        break;
      }
      case InputEvent::Kind::PointerDown:
      case InputEvent::Kind::PointerMove:
      case InputEvent::Kind::PointerUp: {
        const auto pointer = in.Signed();
        if (!pointer) return pointer.TakeFailure();
        if (*pointer > (1 << 30) || *pointer < -(1 << 30)) return in.Bad("a pointer number out of range");
        event.pointer = static_cast<int>(*pointer);
        // Goes on to read the position, which is laid out as a screen size is.
        [[fallthrough]];
      }
      case InputEvent::Kind::ScreenSize: {
        const auto x = in.F32();
        const auto y = in.F32();
        if (!y) return y.TakeFailure();
        event.position = {*x, *y};
        break;
      }
      case InputEvent::Kind::ReleaseAll: break;
    }
    tape.events.push_back(event);
  }
  return tape;
}

}  // namespace engine
