#pragma once
// Traffic on the lane network: each car keeps its own speed between the city's limits, follows
// the car ahead at a safe distance (the intelligent driver model), takes a random turn at each
// intersection, and enters an intersection only when nothing in the way of its turn is there
// or reserved. Where a junction has traffic lights, a car enters it only on green, or on amber
// when it could not stop in comfort any more. Cars stop for obstacles in their path (the
// player's car) and are never placed over one. Cars move kinematically; the simulation itself
// keeps them apart.
#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include "engine/core/Random.h"
#include "game/city/Footprint.h"
#include "game/city/TrafficNetwork.h"
#include "game/city/TrafficSignals.h"

namespace game {

struct TrafficSettings {
  float minSpeedKmh = 30.0f;
  float maxSpeedKmh = 50.0f;
  float acceleration = 1.6f;  // m/s^2
  float comfortableBrake = 2.5f;
  float hardBrake = 9.0f;
  float timeGap = 1.2f;            // s
  float minimumGap = 2.5f;         // m, bumper to bumper when stopped
  float obstacleClearance = 0.6f;  // m, kept around obstacles
  float spawnClearance = 6.0f;     // m, around obstacles when placing cars
  float patience = 2.0f;           // s of waiting before a car claims its turn
  std::uint64_t seed = 1;
};

struct TrafficCar {
  int path = -1;
  float s = 0.0f;  // distance of the car's centre along its path
  float speed = 0.0f;
  float desiredSpeed = 10.0f;
  int previousPath = -1;  // while the car's rear is still on it
  std::deque<int> plan;   // the paths after the current one
  int held = -1;          // the connector this car may use, until it is clear of it
  float waiting = 0.0f;   // seconds spent refused at a stop line
  int model = 0;          // which look, for the caller
  glm::vec2 position{0.0f};
  float heading = 0.0f;
  double travelled = 0.0;  // metres, for statistics
};

class TrafficSim {
 public:
  // `signals`, when given, must outlive the simulation.
  TrafficSim(const TrafficNetwork& network, const TrafficSettings& settings, const TrafficSignals* signals = nullptr);

  // Places up to `count` cars on lanes, clear of each other and of the obstacles; returns how
  // many were placed. `models` looks are handed out in turn.
  int Spawn(int count, std::span<const Footprint> obstacles, int models = 1);
  void Step(float dt, std::span<const Footprint> obstacles);

  const std::vector<TrafficCar>& Cars() const { return cars_; }
  Footprint Outline(const TrafficCar& car) const;
  const TrafficNetwork& Network() const { return network_; }
  // Seconds simulated so far: the clock of the traffic lights.
  double Time() const { return time_; }

 private:
  struct Occupant {
    float s;
    int car;
  };
  void PlanAhead(TrafficCar& car);
  int ChooseNext(int path);
  void Rebuild();
  float LeaderGap(int index, float& leaderSpeed) const;
  float ObstacleGap(const TrafficCar& car, std::span<const Footprint> obstacles, float range) const;
  void GrantTurns(float dt);
  bool ExitHasRoom(int connector) const;
  void Advance(int index, float dt, float gap, float leaderSpeed);
  void UpdatePose(TrafficCar& car) const;
  // For a car on a lane with lights: whether it may go on through the junction now.
  bool LightLetsThrough(const TrafficCar& car) const;
  void StopForAmber();

  const TrafficNetwork& network_;
  TrafficSettings settings_;
  const TrafficSignals* signals_;
  double time_ = 0.0;
  engine::Random random_;
  std::vector<TrafficCar> cars_;
  std::vector<std::vector<Occupant>> occupants_;  // per path, by s
  std::vector<int> holders_;                      // per connector: cars allowed on it
};

}  // namespace game
