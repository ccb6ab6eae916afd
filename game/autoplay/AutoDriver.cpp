#include "game/autoplay/AutoDriver.h"

#include <algorithm>
#include <cmath>

#include "engine/vehicle/Vehicle.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kLaneOffset = 1.75f;  // the right-hand lane's centre from the road's centre line

glm::vec2 Flat(const glm::vec3& v) { return {v.x, v.z}; }

float Wrap(float angle) {
  while (angle > kPi) angle -= 2.0f * kPi;
  while (angle < -kPi) angle += 2.0f * kPi;
  return angle;
}

float HeadingOf(glm::vec2 direction) { return std::atan2(direction.x, direction.y); }

// Whether the route turns at b. The route's ends jog sideways from the lane to the road's centre
// line (where the route network runs) and back: those short legs are not corners.
bool IsCorner(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  if (glm::distance(a, b) < 4.0f || glm::distance(b, c) < 4.0f) return false;
  return std::abs(Wrap(HeadingOf(c - b) - HeadingOf(b - a))) > 0.5f;
}

// Where the taxi is along the route: the nearest point of it, on which leg, and how far the
// route goes on from there.
struct RoutePosition {
  std::size_t segment = 0;
  glm::vec2 nearest{0.0f};
  float remaining = 0.0f;
};

RoutePosition NearestOnRoute(const std::vector<glm::vec3>& points, glm::vec2 here) {
  RoutePosition at;
  at.nearest = Flat(points[0]);
  float nearestDistance = 1e9f;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const glm::vec2 a = Flat(points[i]);
    const glm::vec2 ab = Flat(points[i + 1]) - a;
    const float length2 = glm::dot(ab, ab);
    const float t = length2 > 0.0f ? std::clamp(glm::dot(here - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    const glm::vec2 p = a + ab * t;
    const float d = glm::distance(here, p);
    if (d < nearestDistance) {
      nearestDistance = d;
      at.segment = i;
      at.nearest = p;
    }
  }
  at.remaining = glm::distance(at.nearest, Flat(points[at.segment + 1]));
  for (std::size_t i = at.segment + 1; i + 1 < points.size(); ++i) {
    at.remaining += glm::distance(Flat(points[i]), Flat(points[i + 1]));
  }
  return at;
}

// The point `ahead` metres further along the route, moved into the right-hand lane.
glm::vec2 AimPoint(const std::vector<glm::vec3>& points, const RoutePosition& from, float ahead) {
  float left = ahead;
  glm::vec2 at = from.nearest;
  std::size_t i = from.segment;
  glm::vec2 direction = glm::normalize(Flat(points[from.segment + 1]) - Flat(points[from.segment]) + glm::vec2(1e-5f));
  while (i + 1 < points.size()) {
    const glm::vec2 next = Flat(points[i + 1]);
    const float leg = glm::distance(at, next);
    if (leg > 1e-3f) direction = (next - at) / leg;
    if (leg >= left) {
      at += direction * left;
      break;
    }
    left -= leg;
    at = next;
    ++i;
  }
  return at + glm::vec2(direction.y, -direction.x) * kLaneOffset;
}

// Gas or brake for the speed wanted: firmer the further off it is, a light foot near it.
void SetPedals(DriveCommand& command, float speed, float wanted) {
  if (speed < wanted - 1.5f) {
    command.gas = std::clamp((wanted - speed) / 12.0f, 0.3f, 1.0f);
  } else if (speed > wanted + 2.0f) {
    command.brake = std::clamp((speed - wanted) / 10.0f, 0.25f, 1.0f);
  } else {
    command.gas = wanted > 1.0f ? 0.15f : 0.0f;
    command.brake = wanted <= 1.0f && speed > 0.5f ? 0.5f : 0.0f;
  }
}

}  // namespace

void AutoDriver::Reset() {
  steerSeen_.clear();
  missing_ = false;
  stuckFor_ = 0.0f;
  reverseFor_ = 0.0f;
  heldFor_ = 0.0f;
  edgeFor_ = 0.0f;
  waitFor_ = 0.0f;
}

float AutoDriver::WantedSpeed(const DriveView& view, std::size_t segment, glm::vec2 nearest, float remaining,
                              bool& heldByTraffic) const {
  heldByTraffic = false;
  const SkillProfile& skill = Profile();
  const std::vector<glm::vec3>& points = view.route;
  float wanted = skill.cruiseKmh;
  // A corner or the destination is acted on late by the reaction time, and a late braker slows
  // harder once it does.
  const float unseen = std::max(0.0f, view.forwardSpeed) * skill.turnReactionSeconds;
  const float slowing = 1.0f + skill.brakeLateness;

  // Corners ahead: the sharper and the nearer, the slower.
  float along = 0.0f;
  glm::vec2 at = nearest;
  for (std::size_t i = segment; i + 1 < points.size() && along < skill.cornerSightMetres; ++i) {
    const glm::vec2 a = Flat(points[i]);
    const glm::vec2 b = Flat(points[i + 1]);
    along += glm::distance(at, b);
    at = b;
    if (i + 2 >= points.size()) break;
    if (IsCorner(a, b, Flat(points[i + 2]))) {
      wanted = std::min(wanted, skill.cornerKmh + std::max(0.0f, along + unseen - 8.0f) * 1.1f * slowing);
    }
  }

  // The destination: roll in slowly.
  wanted = std::min(wanted, kArrivalKmh + (remaining + unseen) * 0.9f * slowing);

  // Traffic: never fast near it, and stop short of a car in the way.
  const glm::vec2 here = Flat(view.position);
  const glm::vec2 forward = glm::normalize(Flat(view.forward) + glm::vec2(1e-5f));
  const glm::vec2 right(forward.y, -forward.x);
  for (std::size_t i = 0; i < view.traffic.size(); ++i) {
    const glm::vec2 offset = Flat(view.traffic[i]) - here;
    const float distance = glm::length(offset);
    if (distance > 40.0f) continue;
    const float ahead = glm::dot(offset, forward);
    const float side = glm::dot(offset, right);
    // Close by and not behind (a car behind follows the taxi and stops for it).
    if (distance < 16.0f && ahead > -3.0f) wanted = std::min(wanted, skill.nearTrafficKmh);
    // A car in the lane ahead: close up slowly, and only stop when right behind it.
    if (ahead > 0.0f && ahead < 30.0f && std::abs(side) < 2.1f) {
      const bool rightBehind = ahead < 6.5f && edgeFor_ <= 0.0f;
      heldByTraffic = heldByTraffic || rightBehind;
      wanted = std::min(wanted, rightBehind ? 0.0f : std::max(kCreepKmh, (ahead - 8.0f) * 1.6f));
    }
    // Crossing traffic about to cut across the path.
    if (i < view.trafficHeading.size() && ahead > 0.0f && ahead < 22.0f && std::abs(side) < 12.0f) {
      const glm::vec2 theirs = Flat(view.trafficHeading[i]);
      const bool crossing = std::abs(glm::dot(theirs, forward)) < 0.5f;
      const bool towardsPath = glm::dot(theirs, right) * side < 0.0f;
      if (crossing && towardsPath) wanted = std::min(wanted, std::max(kCreepKmh, (ahead - 9.0f) * 1.2f));
    }
  }
  return wanted;
}

bool AutoDriver::CornerAhead(const std::vector<glm::vec3>& points, std::size_t segment, glm::vec2 nearest, float within,
                             glm::vec2& corner) const {
  float along = 0.0f;
  glm::vec2 at = nearest;
  for (std::size_t i = segment; i + 2 < points.size() && along < within; ++i) {
    const glm::vec2 a = Flat(points[i]);
    const glm::vec2 b = Flat(points[i + 1]);
    along += glm::distance(at, b);
    at = b;
    if (along >= within) break;
    if (IsCorner(a, b, Flat(points[i + 2]))) {
      corner = b;
      return true;
    }
  }
  return false;
}

bool AutoDriver::MissingTurn(const DriveView& view, std::size_t segment, glm::vec2 nearest, float dt) {
  const glm::vec2 here = Flat(view.position);
  if (missing_) {
    missFor_ += dt;
    if (glm::dot(here - missFrom_, missDirection_) > kMissedTurnMetres || missFor_ > kMissedTurnSeconds) {
      missing_ = false;
    }
    return missing_;
  }
  const float chance = Profile().missTurnChance;
  glm::vec2 corner;
  if (chance <= 0.0f || skill_ == nullptr || !CornerAhead(view.route, segment, nearest, kTurnDecisionMetres, corner)) {
    return false;
  }
  if (glm::distance(corner, decidedCorner_) < 6.0f) return false;  // this corner's chance is rolled
  decidedCorner_ = corner;
  if (skill_->Chance().Unit() >= chance) return false;
  missing_ = true;
  missFor_ = 0.0f;
  missFrom_ = here;
  missDirection_ = glm::normalize(Flat(view.forward) + glm::vec2(1e-5f));
  skill_->NoteMissedTurn();
  return true;
}

float AutoDriver::HumanSteer(float steer, float dt) {
  const SkillProfile& skill = Profile();
  if (skill_ == nullptr) return steer;
  float out = steer;
  if (skill.steerLagSeconds > 0.0f) {
    steerSeen_.emplace_back(clock_, steer);
    while (steerSeen_.size() > 1 && clock_ - steerSeen_[1].first >= skill.steerLagSeconds) steerSeen_.pop_front();
    out = steerSeen_.front().second;
  }
  out *= skill.steerGain;
  if (skill.steerNoise > 0.0f) {
    // A wandering hand: it drifts towards a new slip about once a second, not jitter per frame.
    if (skill_->Chance().Unit() < dt) wanderTarget_ = skill_->Chance().Range(-1.0f, 1.0f);
    wander_ += (wanderTarget_ - wander_) * std::min(1.0f, dt / 0.3f);
    out += wander_ * skill.steerNoise;
  }
  return std::clamp(out, -1.0f, 1.0f);
}

DriveCommand AutoDriver::Step(const DriveView& view, float dt) {
  DriveCommand command;
  const std::vector<glm::vec3>& points = view.route;
  if (points.size() < 2) return command;  // nowhere to go: stand

  // The nearest point of the route, then the point some way ahead of it.
  const glm::vec2 here = Flat(view.position);
  const RoutePosition at = NearestOnRoute(points, here);
  const float readAhead = std::max(0.0f, view.forwardSpeed) * Profile().lookAheadSeconds;
  glm::vec2 aim = AimPoint(points, at, 5.0f + readAhead);
  clock_ += dt;
  if (MissingTurn(view, at.segment, at.nearest, dt)) {
    // Straight on along the road it was on, past the turn.
    const float past = glm::dot(here - missFrom_, missDirection_);
    aim = missFrom_ + missDirection_ * (past + 5.0f + readAhead);
  }

  const float heading = HeadingOf(Flat(view.forward));
  const glm::vec2 toAim = aim - here;
  const float error = glm::length(toAim) > 0.1f ? Wrap(HeadingOf(toAim) - heading) : 0.0f;
  command.steer = HumanSteer(std::clamp(error * 2.2f, -1.0f, 1.0f), dt);

  bool heldByTraffic = false;
  float wanted = WantedSpeed(view, at.segment, at.nearest, at.remaining, heldByTraffic);
  // Traffic that waits for the taxi while the taxi waits for it: after a while, edge on at
  // walking pace (a touch that slow is harmless) until the way is clear.
  edgeFor_ = std::max(0.0f, edgeFor_ - dt);
  heldFor_ = heldByTraffic && view.speedKmh < 1.0f ? heldFor_ + dt : 0.0f;
  if (heldFor_ > 3.0f) {
    heldFor_ = 0.0f;
    edgeFor_ = 5.0f;
  }
  if (std::abs(error) > 0.6f) wanted = std::min(wanted, 12.0f);
  SetPedals(command, view.speedKmh, wanted);
  return Unstick(view, command, wanted, dt);
}

DriveCommand AutoDriver::Unstick(const DriveView& view, DriveCommand command, float wanted, float dt) {
  bool trafficClose = false;
  for (const glm::vec3& other : view.traffic) trafficClose = trafficClose || glm::distance(other, view.position) < 7.5f;
  if (reverseFor_ > 0.0f) {
    reverseFor_ -= dt;
    stuckAnchor_ = view.position;
    command.gas = 0.0f;
    command.brake = 1.0f;
    command.steer = reverseSteer_;
    if (reverseFor_ <= 0.0f && trafficClose) waitFor_ = 2.0f;  // out of its way: let it pass
    return command;
  }
  if (waitFor_ > 0.0f) {
    waitFor_ -= dt;
    stuckAnchor_ = view.position;
    return DriveCommand{0.0f, view.speedKmh > 0.5f ? 0.6f : 0.0f, command.steer};
  }
  // Stuck is pushing without getting anywhere (a car grinding along a kerb still shows speed).
  const bool pushing = command.gas > 0.2f && wanted > 4.0f;
  if (!pushing) {
    stuckFor_ = 0.0f;
    stuckAnchor_ = view.position;
  } else if (glm::distance(Flat(view.position), Flat(stuckAnchor_)) > 1.5f) {
    stuckFor_ = 0.0f;
    stuckAnchor_ = view.position;
  } else {
    stuckFor_ += dt;
  }
  if (stuckFor_ > 2.0f) {
    stuckFor_ = 0.0f;
    // Against a car: back straight out of its way. Against a kerb or a wall: back away with
    // the wheels turned the other way, the second move of a three-point turn.
    // The brake selects reverse only once held at rest for the reverse's wait.
    reverseFor_ = (trafficClose ? 2.5f : 2.0f) + engine::Vehicle::kReverseWait;
    reverseSteer_ = trafficClose ? 0.0f : (command.steer >= 0.0f ? -1.0f : 1.0f);
  }
  return command;
}
