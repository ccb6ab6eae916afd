#pragma once
// Drives the taxi along the minimap route as a player of its skill would: follows the route in
// the right-hand lane, slows for corners, for traffic ahead and near the destination, keeps its
// own speed near traffic (the expert's stays below the speed at which touching traffic fails
// the level), and backs off when it is stuck. The skill profile sets how late it sees corners
// and brakes, how steady and how delayed its steering is, and how often it drives past a turn
// (the route, recalculated from where the taxi is, then leads back). It only decides the pedals
// and the steering; the caller feeds them to the driving controls.
#include <deque>
#include <vector>

#include <glm/glm.hpp>

#include "game/autoplay/SkillProfile.h"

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
  float forwardSpeed = 0.0f;              // m/s along the car's nose, negative when reversing
  std::vector<glm::vec3> route;           // from the taxi to the destination
  std::vector<glm::vec3> traffic;         // positions of the traffic cars
  std::vector<glm::vec3> trafficHeading;  // their forward directions
};

class AutoDriver {
 public:
  static constexpr float kArrivalKmh = 11.0f;
  // Walking pace, for edging past traffic that waits for the taxi (a touch this slow is harmless).
  static constexpr float kCreepKmh = 6.0f;
  // A corner this near is where a turn is taken or missed.
  static constexpr float kTurnDecisionMetres = 14.0f;
  // Driving past a turn goes on straight this far (or this long) before the route leads back.
  static constexpr float kMissedTurnMetres = 30.0f;
  static constexpr float kMissedTurnSeconds = 6.0f;

  // Drives with the expert's limits until given a skill; the skill outlives the driver.
  void SetSkill(PlayerSkill* skill) { skill_ = skill; }
  DriveCommand Step(const DriveView& view, float dt);
  // Forgets a manoeuvre in progress (after the taxi was placed somewhere else).
  void Reset();
  bool Reversing() const { return reverseFor_ > 0.0f; }

 private:
  const SkillProfile& Profile() const { return skill_ != nullptr ? skill_->Profile() : ExpertProfile(); }
  float WantedSpeed(const DriveView& view, std::size_t segment, glm::vec2 nearest, float remaining,
                    bool& heldByTraffic) const;
  // The first real corner of the route within `within` metres ahead of `nearest` (not the short
  // legs at the route's ends), if there is one.
  bool CornerAhead(const std::vector<glm::vec3>& points, std::size_t segment, glm::vec2 nearest, float within,
                   glm::vec2& corner) const;
  // Rolls the chance of missing the next turn once per corner; true while driving past one.
  bool MissingTurn(const DriveView& view, std::size_t segment, glm::vec2 nearest, float dt);
  // The skill's hands on the wheel: delay, over-correction and wander.
  float HumanSteer(float steer, float dt);
  // Out of a jam: backs away after pushing two seconds without moving (straight out from a car,
  // wheels turned from a kerb), then lets close traffic pass; else `command` as it is.
  DriveCommand Unstick(const DriveView& view, DriveCommand command, float wanted, float dt);

  PlayerSkill* skill_ = nullptr;
  float clock_ = 0.0f;
  std::deque<std::pair<float, float>> steerSeen_;  // (time, steering) waiting out the hands' lag
  float wander_ = 0.0f;
  float wanderTarget_ = 0.0f;
  glm::vec2 decidedCorner_{1e9f};
  bool missing_ = false;
  glm::vec2 missFrom_{0.0f};
  glm::vec2 missDirection_{0.0f, 1.0f};
  float missFor_ = 0.0f;

  float stuckFor_ = 0.0f;
  glm::vec3 stuckAnchor_{0.0f};
  float reverseFor_ = 0.0f;
  float reverseSteer_ = 0.0f;
  float heldFor_ = 0.0f;  // standing behind traffic
  float edgeFor_ = 0.0f;  // edging on past traffic that waits
  float waitFor_ = 0.0f;  // backed out of a car's way, letting it pass
};
