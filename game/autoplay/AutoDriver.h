#pragma once
// Drives the taxi along the minimap route as a careful player would: follows the route in the
// right-hand lane, slows for corners, for traffic ahead and near the destination, stays below
// the speed at which touching traffic fails the level whenever traffic is close, and backs off
// when it is stuck. It only decides the pedals and the steering; the caller feeds them to the
// driving controls.
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class World;
}

struct DriveCommand {
  float gas = 0.0f;
  float brake = 0.0f;
  float steer = 0.0f;
};

// What the driver sees in one step.
struct DriveView {
  glm::vec3 position{0.0f};
  glm::vec3 forward{0.0f, 0.0f, 1.0f};
  float speedKmh = 0.0f;
  float forwardSpeed = 0.0f;          // m/s along the car's nose, negative when reversing
  std::vector<glm::vec3> route;       // from the taxi to the destination
  std::vector<glm::vec3> traffic;     // positions of the traffic cars
  std::vector<glm::vec3> trafficHeading;  // their forward directions
};

class AutoDriver {
 public:
  // Cruising speed on a clear straight, and the most it goes with traffic close by (below the
  // speed at which a touch fails the level).
  static constexpr float kCruiseKmh = 44.0f;
  static constexpr float kNearTrafficKmh = 19.0f;
  static constexpr float kCornerKmh = 17.0f;
  static constexpr float kArrivalKmh = 11.0f;
  // Walking pace, for edging past traffic that waits for the taxi (a touch this slow is harmless).
  static constexpr float kCreepKmh = 6.0f;

  DriveCommand Step(const DriveView& view, float dt);
  // Forgets a manoeuvre in progress (after the taxi was placed somewhere else).
  void Reset();
  bool Reversing() const { return reverseFor_ > 0.0f; }

 private:
  float WantedSpeed(const DriveView& view, std::size_t segment, glm::vec2 nearest, float remaining,
                    bool& heldByTraffic) const;

  float stuckFor_ = 0.0f;
  glm::vec3 stuckAnchor_{0.0f};
  float reverseFor_ = 0.0f;
  float reverseSteer_ = 0.0f;
  float heldFor_ = 0.0f;  // standing behind traffic
  float edgeFor_ = 0.0f;  // edging on past traffic that waits
  float waitFor_ = 0.0f;  // backed out of a car's way, letting it pass
};
