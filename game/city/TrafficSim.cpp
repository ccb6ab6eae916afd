/*
 * Moves cars along a network of lanes and connectors in fixed phases per step. Step advances the
 * clock, relists which cars are on which path, takes turns back at amber, grants new ones, and
 * then moves the cars one by one by the smallest gap found to a leader, a stop line or an
 * obstacle. Turns are booked in pairs: a car's held connector and that connector's count in
 * holders_ must change together, or a crossing stays blocked or opens too early. Path numbers
 * index occupants_ and holders_ directly.
 */
#include "game/city/TrafficSim.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

constexpr float kKmh = 3.6f;
constexpr float kLookAhead = 80.0f;        // m searched for a car ahead
constexpr float kRequestDistance = 15.0f;  // m before the braking distance to a stop line
constexpr float kHardGap = 0.3f;           // the closest a car may ever get to the one ahead
constexpr float kTurnBrake = 1.5f;         // m/s^2 used to slow for a turn ahead

}  // namespace

TrafficSim::TrafficSim(const TrafficNetwork& network, const TrafficSettings& settings, const TrafficSignals* signals)
    : network_(network), settings_(settings), signals_(signals), random_(settings.seed) {
  // One slot per path, lanes and connectors alike, so a path number needs no translation. The
  // network is kept by reference and must outlive the simulation.
  occupants_.resize(network_.Paths().size());
  holders_.assign(network_.Paths().size(), 0);
}

Footprint TrafficSim::Outline(const TrafficCar& car) const {
  return Footprint::At(car.position, car.heading, network_.CarHalfSize());
}

// A connector has one way on, its exit lane. For a lane the pick is weighted: with straight, left
// and right listed in that order the total is 4, so picks 0 and 1 go straight, 2 left and 3 right.
// The lane must have at least one connector.
int TrafficSim::ChooseNext(int path) {
  const TrafficPath& lane = network_.Path(path);
  if (lane.kind == TrafficPath::Kind::Connector) return lane.to;
  // Straight on twice as often as each turn.
  int total = 0;
  for (int c : lane.next) total += network_.Path(c).turn == TrafficPath::Turn::Straight ? 2 : 1;
  int pick = random_.Below(total);
  for (int c : lane.next) {
    pick -= network_.Path(c).turn == TrafficPath::Turn::Straight ? 2 : 1;
    if (pick < 0) return c;
  }
  return lane.next.back();
}

// Keeps three paths ahead, so that plan.front() exists wherever the step reads it and the gap
// searches can look past the next intersection.
void TrafficSim::PlanAhead(TrafficCar& car) {
  while (car.plan.size() < 3) car.plan.push_back(ChooseNext(car.plan.empty() ? car.path : car.plan.back()));
}

void TrafficSim::UpdatePose(TrafficCar& car) const {
  const TrafficPath& path = network_.Path(car.path);
  car.position = path.PointAt(car.s);
  const glm::vec2 direction = path.DirectionAt(car.s);
  // With x before y, heading 0 points along +y and a quarter turn points along +x.
  car.heading = std::atan2(direction.x, direction.y);
}

int TrafficSim::Spawn(int count, std::span<const Footprint> obstacles, int models) {
  const float halfLength = network_.CarHalfSize().y;
  const auto& lanes = network_.Lanes();
  int placed = 0;
  for (int n = 0; n < count; ++n) {
    // The tries are bounded, so on a crowded network a car may go unplaced and the returned count
    // falls short.
    for (int attempt = 0; attempt < 400; ++attempt) {
      TrafficCar car;
      car.path = lanes[static_cast<std::size_t>(random_.Below(static_cast<int>(lanes.size())))];
      const TrafficPath& lane = network_.Path(car.path);
      const float from = halfLength + 5.0f;
      // Stays away from both ends of the lane. With a half length of 2.5 m the range is 7.5 to
      // length - 22.5, so lanes of 30 m or less are passed over, at the cost of one try.
      const float to = lane.length - halfLength - 20.0f;
      if (to <= from) continue;
      car.s = random_.Range(from, to);
      UpdatePose(car);
      const Footprint outline = Outline(car);
      bool clear = true;
      for (const TrafficCar& other : cars_) {
        clear = clear && !Overlap(outline.Inflated(settings_.minimumGap + halfLength), Outline(other));
      }
      for (const Footprint& obstacle : obstacles) {
        clear = clear && !Overlap(outline.Inflated(settings_.spawnClearance), obstacle);
      }
      if (!clear) continue;
      car.desiredSpeed = random_.Range(settings_.minSpeedKmh, settings_.maxSpeedKmh) / kKmh;
      car.speed = car.desiredSpeed * 0.5f;
      // Taken before the car is added, so the first car gets look 0; the lower bound of 1 avoids a
      // remainder by zero.
      car.model = static_cast<int>(cars_.size()) % std::max(1, models);
      PlanAhead(car);
      cars_.push_back(std::move(car));
      ++placed;
      break;
    }
  }
  return placed;
}

void TrafficSim::Rebuild() {
  const float rear = network_.CarHalfSize().y + TrafficNetwork::kStopMargin;
  for (auto& list : occupants_) list.clear();
  for (std::size_t i = 0; i < cars_.size(); ++i) {
    TrafficCar& car = cars_[i];
    occupants_[static_cast<std::size_t>(car.path)].push_back({car.s, static_cast<int>(i)});
    if (car.previousPath >= 0 && car.s < rear) {
      // Its rear still covers the end of the path it came from.
      const float beyond = network_.Path(car.previousPath).length + car.s;
      // Listed past the path's end, so that followers still on it see the car: 2 m into its new
      // path after one of 50 m, it stands at 52 there.
      occupants_[static_cast<std::size_t>(car.previousPath)].push_back({beyond, static_cast<int>(i)});
    } else {
      car.previousPath = -1;
    }
  }
  for (auto& list : occupants_) {
    // LeaderGap takes the first car ahead in each list and ExitHasRoom the front one, so both
    // depend on this order.
    std::sort(list.begin(), list.end(), [](const Occupant& a, const Occupant& b) { return a.s < b.s; });
  }
}

float TrafficSim::LeaderGap(int index, float& leaderSpeed) const {
  const TrafficCar& car = cars_[static_cast<std::size_t>(index)];
  const float carLength = 2.0f * network_.CarHalfSize().y;
  // Negative at first, so that base + s is the distance ahead of the car. From 30 m along a 40 m
  // path, base becomes 10 on the next path, and a leader 5 m into it is 15 m ahead, centre to
  // centre.
  float base = -car.s;  // distance from the car to the start of the path being searched
  int path = car.path;
  for (std::size_t step = 0; step <= car.plan.size() && base < kLookAhead; ++step) {
    for (const Occupant& occupant : occupants_[static_cast<std::size_t>(path)]) {
      if (occupant.car == index || base + occupant.s <= 0.0f) continue;
      leaderSpeed = cars_[static_cast<std::size_t>(occupant.car)].speed;
      // From centre distance to bumper distance. The leader's position is the one listed at the
      // start of the step; cars do not move backwards, so it may have gone further on since but
      // not nearer.
      return base + occupant.s - carLength;
    }
    base += network_.Path(path).length;
    if (step < car.plan.size()) path = car.plan[step];
  }
  leaderSpeed = car.desiredSpeed;
  return 1e6f;
}

float TrafficSim::ObstacleGap(const TrafficCar& car, std::span<const Footprint> obstacles, float range) const {
  float gap = 1e6f;
  for (const Footprint& obstacle : obstacles) {
    // A cheap distance test first, so that the walk along the path is made only for obstacles near
    // enough to matter.
    if (glm::distance(obstacle.center, car.position) > range + obstacle.Radius() + 5.0f) continue;
    int path = car.path;
    float s = car.s;
    std::size_t next = 0;
    for (float d = 0.0f; d <= range && d < gap; d += 1.0f) {
      // Carries the probe over onto the planned paths; when the plan runs out, CarAt extends the
      // last one straight.
      while (s > network_.Path(path).length && next < car.plan.size()) {
        s -= network_.Path(path).length;
        path = car.plan[next++];
      }
      if (Overlap(network_.CarAt(path, s, settings_.obstacleClearance), obstacle)) {
        // The last metre step found clear: an overlap first seen at 6 m gives a gap of 5.
        gap = std::min(gap, std::max(0.0f, d - 1.0f));
        break;
      }
      s += 1.0f;
    }
  }
  return gap;
}

bool TrafficSim::ExitHasRoom(int connector) const {
  const int exit = network_.Path(connector).to;
  const auto& onExit = occupants_[static_cast<std::size_t>(exit)];
  if (onExit.empty()) return true;
  const float carLength = 2.0f * network_.CarHalfSize().y;
  // Counts the cars already granted this connector plus the one asking. With 5 m cars, a 2.5 m gap
  // and one holder, 15 m must be free behind the last car on the exit lane; otherwise a car could
  // be let in and have to stop in the junction.
  const float needed =
      static_cast<float>(holders_[static_cast<std::size_t>(connector)] + 1) * (carLength + settings_.minimumGap);
  return onExit.front().s - network_.CarHalfSize().y >= needed;
}

bool TrafficSim::LightLetsThrough(const TrafficCar& car) const {
  if (signals_ == nullptr) return true;
  const TrafficPath& path = network_.Path(car.path);
  if (path.kind != TrafficPath::Kind::Lane || !signals_->Controls(path.road, path.forward)) return true;
  if (signals_->LightFor(path.road, path.forward, time_) != SignalLight::Green) return false;
  // On green, only if the car reaches the stop line before the light turns red.
  const float toStop = std::max(0.0f, path.length - car.s - network_.CarHalfSize().y);
  // The floor of 3 m/s avoids a division by zero and lets a standing car go: 6 m from the end, it
  // counts as 2 s away.
  return toStop / std::max(car.speed, 3.0f) < static_cast<float>(signals_->UntilRed(path.road, path.forward, time_));
}

// Runs before GrantTurns, so a turn given back here can go to another car in the same step. Lanes
// without lights read as green and keep their turns.
void TrafficSim::StopForAmber() {
  if (signals_ == nullptr) return;
  const float halfLength = network_.CarHalfSize().y;
  for (TrafficCar& car : cars_) {
    const TrafficPath& path = network_.Path(car.path);
    if (car.held < 0 || path.kind != TrafficPath::Kind::Lane || car.plan.empty() || car.held != car.plan.front())
      continue;
    if (signals_->LightFor(path.road, path.forward, time_) == SignalLight::Green) continue;
    // A car that can still stop in comfort before the line gives its turn back and waits.
    const float toStopLine = path.length - car.s - halfLength - TrafficNetwork::kStopMargin;
    const float braking = car.speed * car.speed / (2.0f * settings_.comfortableBrake);
    // At 10 m/s and a brake of 2.5 m/s^2 the car needs 20 m, so it gives up the turn only when
    // more than 21 m from the stop line.
    if (toStopLine > braking + 1.0f) {
      --holders_[static_cast<std::size_t>(car.held)];
      car.held = -1;
    }
  }
}

void TrafficSim::GrantTurns(float dt) {
  struct Request {
    int car;
    int connector;
    float waiting;
  };
  std::vector<Request> requests;
  const float halfLength = network_.CarHalfSize().y;
  for (std::size_t i = 0; i < cars_.size(); ++i) {
    const TrafficCar& car = cars_[i];
    const TrafficPath& path = network_.Path(car.path);
    // A car that has just left a junction still holds its old connector until its rear is clear,
    // and asks for the next one only after that.
    if (path.kind != TrafficPath::Kind::Lane || car.held >= 0) continue;
    const float toStop = path.length - car.s - halfLength;
    const float braking = car.speed * car.speed / (2.0f * settings_.comfortableBrake);
    if (toStop <= braking + kRequestDistance) requests.push_back({static_cast<int>(i), car.plan.front(), car.waiting});
  }
  // The longest waiting first; a car that has waited too long claims its turn, so that no
  // stream of others through crossing turns can keep it waiting for ever.
  std::stable_sort(requests.begin(), requests.end(),
                   [](const Request& a, const Request& b) { return a.waiting > b.waiting; });
  // Lasts for this step only, and holds the claims of cars that come earlier in the order, so a
  // shorter wait cannot block a longer one.
  std::vector<int> claimed;
  for (const Request& request : requests) {
    const TrafficPath& connector = network_.Path(request.connector);
    TrafficCar& car = cars_[static_cast<std::size_t>(request.car)];
    // A red light is no turn to claim: waiting for it does not count.
    if (!LightLetsThrough(car)) continue;
    bool free = ExitHasRoom(request.connector);
    for (int other : connector.conflicts) {
      // Grants raise holders_ within this loop, so two crossing requests cannot both succeed in
      // one step.
      free = free && holders_[static_cast<std::size_t>(other)] == 0 &&
             std::find(claimed.begin(), claimed.end(), other) == claimed.end();
    }
    if (free) {
      car.held = request.connector;
      ++holders_[static_cast<std::size_t>(request.connector)];
      car.waiting = 0.0f;
    } else {
      car.waiting += dt;
      if (car.waiting > settings_.patience) claimed.push_back(request.connector);
    }
  }
}

void TrafficSim::Advance(int index, float dt, float gap, float leaderSpeed) {
  TrafficCar& car = cars_[static_cast<std::size_t>(index)];
  const TrafficPath& path = network_.Path(car.path);
  const float halfLength = network_.CarHalfSize().y;

  float wanted = car.desiredSpeed;
  if (path.kind == TrafficPath::Kind::Connector && path.speedLimit > 0.0f) {
    wanted = std::min(wanted, path.speedLimit);
  } else if (!car.plan.empty()) {
    const float limit = network_.Path(car.plan.front()).speedLimit;
    if (limit > 0.0f) {
      const float toTurn = std::max(0.0f, path.length - car.s - halfLength);
      // The speed from which steady braking reaches the limit at the turn: for a 5 m/s turn 13 m
      // ahead, sqrt(25 + 39) = 8 m/s.
      wanted = std::min(wanted, std::sqrt(limit * limit + 2.0f * kTurnBrake * toTurn));
    }
  }

  // Intelligent driver model.
  const float v = car.speed;
  const float a = settings_.acceleration;
  const float b = settings_.comfortableBrake;
  // Grows with speed and with the rate of closing in: at 10 m/s behind an equally fast car it is
  // 2.5 + 1.2 * 10 = 14.5 m with the default settings.
  const float desiredGap =
      settings_.minimumGap + std::max(0.0f, v * settings_.timeGap + v * (v - leaderSpeed) / (2.0f * std::sqrt(a * b)));
  const float free = 1.0f - std::pow(v / std::max(wanted, 0.1f), 4.0f);
  const float interaction = desiredGap / std::max(gap, 0.1f);
  const float acceleration = std::max(-settings_.hardBrake, a * (free - interaction * interaction));
  float speed = std::max(0.0f, v + acceleration * dt);
  float move = speed * dt;
  // A last bound on the distance moved, whatever the model's braking gives. A negative gap allows
  // no movement at all, and the speed is cut to match the shortened move.
  const float allowed = std::max(0.0f, gap - kHardGap);
  if (move > allowed) {
    move = allowed;
    speed = move / dt;
  }
  car.speed = speed;
  car.s += move;
  car.travelled += move;

  // A loop, since a long step may cross more than one short path. The length must be taken off
  // before the path changes.
  while (car.s > network_.Path(car.path).length) {
    car.s -= network_.Path(car.path).length;
    car.previousPath = car.path;
    car.path = car.plan.front();
    car.plan.pop_front();
    PlanAhead(car);
    if (network_.Path(car.path).kind == TrafficPath::Kind::Connector && car.held != car.path) {
      // Cannot happen while stop lines hold; keep the books right if it ever does.
      if (car.held >= 0) --holders_[static_cast<std::size_t>(car.held)];
      car.held = car.path;
      ++holders_[static_cast<std::size_t>(car.held)];
    }
  }
  // The turn ends only when the rear is past the connector by the stop margin, 3 m into the exit
  // lane for a half length of 2.5 m; cars on crossing turns wait until then.
  if (car.held >= 0 && car.path == network_.Path(car.held).to && car.s >= halfLength + TrafficNetwork::kStopMargin) {
    --holders_[static_cast<std::size_t>(car.held)];
    car.held = -1;
  }
  UpdatePose(car);
}

void TrafficSim::Step(float dt, std::span<const Footprint> obstacles) {
  time_ += dt;
  Rebuild();
  StopForAmber();
  GrantTurns(dt);
  const float halfLength = network_.CarHalfSize().y;
  for (std::size_t i = 0; i < cars_.size(); ++i) {
    TrafficCar& car = cars_[i];
    float leaderSpeed = car.desiredSpeed;
    float gap = LeaderGap(static_cast<int>(i), leaderSpeed);
    const TrafficPath& path = network_.Path(car.path);
    // Without a granted turn, the stop line acts as a standing car.
    if (path.kind == TrafficPath::Kind::Lane && car.held != car.plan.front()) {
      const float toStopLine = path.length - car.s - halfLength - TrafficNetwork::kStopMargin;
      if (toStopLine < gap) {
        gap = toStopLine;
        leaderSpeed = 0.0f;
      }
    }
    // The braking distance plus 15 m, so even a standing car looks ahead.
    const float range = car.speed * car.speed / (2.0f * settings_.comfortableBrake) + 15.0f;
    const float obstacle = ObstacleGap(car, obstacles, range);
    if (obstacle < gap) {
      gap = obstacle;
      leaderSpeed = 0.0f;
    }
    Advance(static_cast<int>(i), dt, gap, leaderSpeed);
  }
}

}  // namespace game
