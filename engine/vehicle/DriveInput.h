#pragma once

namespace engine {

// What the driver asks of the car in one step. Every input device ends up here.
struct DriveInput {
  float gas = 0.0f;    // 0..1
  float brake = 0.0f;  // 0..1; at a standstill it reverses
  float steer = 0.0f;  // -1 full left .. 1 full right
  bool handbrake = false;
};

}  // namespace engine
