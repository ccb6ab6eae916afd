#pragma once
// The engine and the fuel tank of a vehicle, without the physics: starting takes a second,
// a running engine burns a little fuel at idle and more in proportion to the throttle, and an
// empty tank cuts the fuel input.
#include <functional>

namespace engine {

class EngineState {
 public:
  static constexpr float kStartDelay = 1.0f;

  // Starts the engine unless it runs or is already starting: the start sound now, and one
  // second later the engine runs with full fuel input.
  void StartEngine();
  // At once: fuel input 0, engine off, a pending start called off.
  void KillEngine();
  bool Running() const { return running_; }
  bool Starting() const { return startingFor_ >= 0.0f; }

  float FuelInput() const { return fuelInput_; }
  float fuelTank = 100.0f;
  bool fuelConsumption = true;
  float consumptionPerSecond = 0.5f;  // tank units per second at full throttle
  float idleShare = 0.05f;            // of that, burnt at idle (switching off saves it)

  // Called when the start sound should play, and on every evaluation that finds the tank empty.
  std::function<void()> onStartSound;
  std::function<void()> onTankEmpty;

  // Advances a pending start by dt seconds.
  void Advance(float dt);
  // The fuel input the throttle is multiplied by. With the tank at 0 or below it calls
  // onTankEmpty, turns a running engine off and reports 0.
  float EvaluateFuelInput();
  // Burns fuel for one step at the given throttle (0..1) while the engine runs: the idle share
  // at 0, the full rate at 1.
  void Consume(float throttle, float dt);

 private:
  bool running_ = false;
  float fuelInput_ = 0.0f;
  float startingFor_ = -1.0f;  // seconds since the start sound; < 0 when not starting
};

}  // namespace engine
