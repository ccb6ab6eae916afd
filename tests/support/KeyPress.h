#pragma once
// A key or pad button pressed and let go through the world's input system, a frame each, as a
// person's press arrives.
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

namespace testing_support {

inline void PressControl(engine::World& world, const char* control) {
  engine::InputSystem& input = engine::InputSystem::Of(world);
  input.SetControl(control, 1.0f);
  world.Tick();
  input.SetControl(control, 0.0f);
  world.Tick();
}

}  // namespace testing_support
