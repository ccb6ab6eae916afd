/*
 * Queues control values and taps sent by code and hands them to the InputSystem in the order they
 * were sent.
 */
#include "engine/input/DeferredInput.h"

#include <utility>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

namespace engine {

DeferredInput& DeferredInput::Of(World& world) { return world.GetSystem<DeferredInput>(); }

void DeferredInput::SetControl(std::string control, float value) {
  // FrameStep reads an empty control name as a tap.
  pending_.push_back(Pending{std::move(control), value, {}});
}

void DeferredInput::Tap(glm::vec2 point) { pending_.push_back(Pending{{}, 0.0f, point}); }

void DeferredInput::FrameStep(World& world, float /*dt*/) {
  if (pending_.empty()) return;
  InputSystem& input = InputSystem::Of(world);
  // The queue is emptied before the loop, so input sent while it runs waits for the next step.
  const std::vector<Pending> due = std::exchange(pending_, {});
  for (const Pending& entry : due) {
    if (entry.control.empty()) {
      input.PointerDown(kTapPointer, entry.point);
      input.PointerUp(kTapPointer, entry.point);
    } else {
      input.SetControl(entry.control, entry.value);
    }
  }
}

}  // namespace engine
