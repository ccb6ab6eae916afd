/*
 * Turns the city's road spans into a graph of paths for cars: straight lanes, and connectors that
 * carry a car across an intersection from one lane to another. Lanes are built first, then the
 * connectors that join them, then the conflicts between connectors whose swept outlines overlap,
 * each stage reading what the one before left in paths_. Paths name each other by index into
 * paths_, which stays right because paths are only appended. A place on a path is a distance from
 * its start, and may lie beyond either end.
 */
#include "game/city/TrafficNetwork.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

constexpr float kSweepStep = 0.5f;
// Half the sweep step. It is added to the half size, so an outline grows this much on every side
// and covers the car's movement up to halfway to the next sample.
constexpr float kSweepInflate = 0.25f;
constexpr float kLateralAcceleration = 2.5f;  // m/s^2 a driver accepts in a turn

// Fills the running distance at each point, starting from 0, and the total length. It must run
// after the last point is added, and the path needs at least one point.
void Finish(TrafficPath& path) {
  path.distances.assign(path.points.size(), 0.0f);
  for (std::size_t i = 1; i < path.points.size(); ++i) {
    path.distances[i] = path.distances[i - 1] + glm::distance(path.points[i - 1], path.points[i]);
  }
  path.length = path.distances.back();
}

// Gives the index of the segment's end point, from 1 to the last, so callers can also read the
// point before it. With distances 0, 4 and 10, s = 4 gives 2, while s = -1 gives 1 and s = 10
// gives 2. The path needs two points or more.
std::size_t SegmentAt(const TrafficPath& path, float s) {
  const auto it = std::upper_bound(path.distances.begin(), path.distances.end(), s);
  const auto index = static_cast<std::size_t>(std::max<std::ptrdiff_t>(1, it - path.distances.begin()));
  return std::min(index, path.points.size() - 1);
}

}  // namespace

glm::vec2 TrafficPath::DirectionAt(float s) const {
  const std::size_t i = SegmentAt(*this, s);
  return glm::normalize(points[i] - points[i - 1]);
}

glm::vec2 TrafficPath::PointAt(float s) const {
  // Before the start and past the end the path goes on in a straight line along its end segment: s
  // = -3 is 3 m before the first point. Sweep relies on this for cars still outside the
  // intersection.
  if (s <= 0.0f) return points.front() + DirectionAt(0.0f) * s;
  if (s >= length) return points.back() + DirectionAt(length) * (s - length);
  const std::size_t i = SegmentAt(*this, s);
  const float span = distances[i] - distances[i - 1];
  const float t = span > 0.0f ? (s - distances[i - 1]) / span : 0.0f;
  return glm::mix(points[i - 1], points[i], t);
}

TrafficNetwork::TrafficNetwork(const CityLayout& layout, glm::vec2 carHalfSize) : carHalfSize_(carHalfSize) {
  BuildLanes(layout);
  BuildConnectors(layout);
  FindConflicts();
}

void TrafficNetwork::BuildLanes(const CityLayout& layout) {
  const CityData& data = layout.Data();
  for (const RoadSpan& span : layout.Spans()) {
    const CityRoad& road = data.roads[static_cast<std::size_t>(span.road)];
    for (bool forward : {true, false}) {
      for (int lane = 0; lane < road.lanes; ++lane) {
        // Lane 0 lies next to the road's centre line. With lanes 3.5 wide, lanes 0 and 1 run 1.75
        // and 5.25 from it.
        const float offset = data.laneWidth * (static_cast<float>(lane) + 0.5f);
        TrafficPath path;
        path.kind = TrafficPath::Kind::Lane;
        path.road = span.road;
        path.forward = forward;
        path.laneIndex = lane;
        if (forward) {
          path.points = {span.start + span.right * offset, span.end + span.right * offset};
          path.intersection = road.to;
        } else {
          // The opposite lanes swap the span's ends and take the offset to the other side, which
          // is the right-hand side for their own direction. The intersection stored is the one the
          // lane leads to, here the road's from end.
          path.points = {span.end - span.right * offset, span.start - span.right * offset};
          path.intersection = road.from;
        }
        Finish(path);
        lanes_.push_back(static_cast<int>(paths_.size()));
        paths_.push_back(std::move(path));
      }
    }
  }
}

int TrafficNetwork::AddConnector(int from, int to, TrafficPath::Turn turn, int intersection) {
  // A lane that already feeds the wanted lane keeps its one connector, and the caller gets that
  // index back.
  for (int existing : paths_[static_cast<std::size_t>(from)].next) {
    if (paths_[static_cast<std::size_t>(existing)].to == to) return existing;
  }
  const TrafficPath& in = Path(from);
  const TrafficPath& out = Path(to);
  const glm::vec2 p0 = in.points.back();
  const glm::vec2 d0 = in.DirectionAt(in.length);
  const glm::vec2 p3 = out.points.front();
  const glm::vec2 d3 = out.DirectionAt(0.0f);
  TrafficPath path;
  path.kind = TrafficPath::Kind::Connector;
  path.intersection = intersection;
  path.from = from;
  path.to = to;
  path.turn = turn;
  path.next = {to};
  if (turn == TrafficPath::Turn::Straight) {
    path.points = {p0, p3};
    path.speedLimit = 0.0f;
  } else {
    // A cubic curve through the corner where the two lanes' lines meet, close to a circle arc.
    const float denominator = d0.x * d3.y - d0.y * d3.x;
    const glm::vec2 w = p3 - p0;
    // Finds how far along the first lane's line it meets the second's. From (0, 0) heading (0, 1)
    // to (6, 6) heading (1, 0), the denominator is -1 and the numerator -6, so along is 6 and the
    // corner is (0, 6).
    const float along = (w.x * d3.y - w.y * d3.x) / denominator;
    const glm::vec2 corner = p0 + d0 * along;
    const float r0 = glm::distance(p0, corner);
    const float r3 = glm::distance(p3, corner);
    // The control points lie on the lanes' own lines, so the curve leaves and enters without a
    // kink. With both distances 6 they are 3.31 from the ends; 0.5523 is the usual factor for
    // drawing a quarter circle with a cubic.
    const glm::vec2 c1 = p0 + d0 * (0.5523f * r0);
    const glm::vec2 c2 = p3 - d3 * (0.5523f * r3);
    constexpr int kSegments = 24;
    for (int i = 0; i <= kSegments; ++i) {
      const float t = static_cast<float>(i) / kSegments;
      const float u = 1.0f - t;
      path.points.push_back(u * u * u * p0 + 3.0f * u * u * t * c1 + 3.0f * u * t * t * c2 + t * t * t * p3);
    }
    // Speed squared over radius is the sideways acceleration, so this is the speed at which it
    // reaches the accepted value. The shorter distance stands for the tighter end: 6 m gives the
    // root of 15, about 3.9 m/s.
    path.speedLimit = std::sqrt(kLateralAcceleration * std::min(r0, r3));
  }
  Finish(path);
  const int index = static_cast<int>(paths_.size());
  // Appending may move the whole list, after which in and out must not be used. That is why the
  // lane's next list is reached by index again.
  paths_.push_back(std::move(path));
  paths_[static_cast<std::size_t>(from)].next.push_back(index);
  return index;
}

void TrafficNetwork::BuildConnectors(const CityLayout& layout) {
  const CityData& data = layout.Data();
  const std::vector<int> lanes = lanes_;
  for (std::size_t node = 0; node < data.intersections.size(); ++node) {
    const int intersection = static_cast<int>(node);
    std::vector<int> incoming;
    std::vector<int> outgoing;
    for (int lane : lanes) {
      const TrafficPath& path = Path(lane);
      const CityRoad& road = data.roads[static_cast<std::size_t>(path.road)];
      if (path.intersection == intersection) incoming.push_back(lane);
      // A forward lane starts at its road's from end and a backward one at its to end, the
      // opposite of where each leads.
      if ((path.forward ? road.from : road.to) == intersection) outgoing.push_back(lane);
    }
    for (int in : incoming) {
      const TrafficPath& inPath = Path(in);
      const int inLanes = data.roads[static_cast<std::size_t>(inPath.road)].lanes;
      const glm::vec2 d0 = inPath.DirectionAt(inPath.length);
      struct Option {
        int lane;
        TrafficPath::Turn turn;
      };
      std::vector<Option> options;  // every lane this one could feed
      for (int out : outgoing) {
        const TrafficPath& outPath = Path(out);
        if (outPath.road == inPath.road) continue;  // no turning back
        const int outLanes = data.roads[static_cast<std::size_t>(outPath.road)].lanes;
        const glm::vec2 d3 = outPath.DirectionAt(0.0f);
        const float cross = d0.x * d3.y - d0.y * d3.x;
        // A dot product above 0.85 means a bend of less than about 32 degrees and counts as
        // straight on. Otherwise the cross product's sign picks the side: from (0, 1) to (1, 0) it
        // is -1, a right turn.
        const TrafficPath::Turn turn = glm::dot(d0, d3) > 0.85f ? TrafficPath::Turn::Straight
                                       : cross < 0.0f           ? TrafficPath::Turn::Right
                                                                : TrafficPath::Turn::Left;
        // Straight on: lane to lane; right turns from the kerb lane, left turns from the centre.
        const int wantedOut = turn == TrafficPath::Turn::Straight ? std::min(inPath.laneIndex, outLanes - 1)
                              : turn == TrafficPath::Turn::Right  ? outLanes - 1
                                                                  : 0;
        const bool fromThisLane = turn == TrafficPath::Turn::Straight ||
                                  (turn == TrafficPath::Turn::Right && inPath.laneIndex == inLanes - 1) ||
                                  (turn == TrafficPath::Turn::Left && inPath.laneIndex == 0);
        if (outPath.laneIndex != wantedOut) continue;
        // A turn that belongs to another lane is stored as a negative number, with 1 taken off so
        // that lane 0 can be marked too: 0 becomes -1 and 7 becomes -8.
        options.push_back({fromThisLane ? out : -out - 1, turn});
      }
      bool any = false;
      for (const Option& option : options) {
        if (option.lane < 0) continue;
        AddConnector(in, option.lane, option.turn, intersection);
        any = true;
      }
      // A lane that has no turn of its own (a middle lane at a T-junction) takes them all.
      if (!any) {
        // No option here is positive or zero, or any would be true, so each is decoded by the same
        // sum: -8 gives back 7.
        for (const Option& option : options) AddConnector(in, -option.lane - 1, option.turn, intersection);
      }
    }
  }
}

std::vector<Footprint> TrafficNetwork::Sweep(int connector) const {
  // From a car waiting at the stop line to the car just clear of the intersection.
  const TrafficPath& path = Path(connector);
  const float reach = carHalfSize_.y + kStopMargin;
  std::vector<Footprint> outlines;
  // With a reach of 3 and a length of 8, s runs from -3 to 11 and gives 29 outlines. The small
  // extra keeps the last sample when rounding has pushed s slightly past the end.
  for (float s = -reach; s <= path.length + reach + 1e-3f; s += kSweepStep) {
    outlines.push_back(CarAt(connector, s, kSweepInflate));
  }
  return outlines;
}

Footprint TrafficNetwork::CarAt(int path, float s, float inflate) const {
  const TrafficPath& p = Path(path);
  const glm::vec2 direction = p.DirectionAt(std::clamp(s, 0.0f, p.length));
  return Footprint{p.PointAt(s), direction, carHalfSize_ + glm::vec2(inflate)};
}

void TrafficNetwork::FindConflicts() {
  std::vector<int> connectors;
  for (std::size_t i = 0; i < paths_.size(); ++i) {
    if (paths_[i].kind == TrafficPath::Kind::Connector) connectors.push_back(static_cast<int>(i));
  }
  std::vector<std::vector<Footprint>> sweeps;
  for (int c : connectors) sweeps.push_back(Sweep(c));
  for (std::size_t a = 0; a < connectors.size(); ++a) {
    // Each pair is tested once and a clash is written to both connectors, so the conflict lists
    // always agree. Sweeps are matched to connectors by position, so the two lists must keep the
    // same order.
    for (std::size_t b = a + 1; b < connectors.size(); ++b) {
      TrafficPath& first = paths_[static_cast<std::size_t>(connectors[a])];
      TrafficPath& second = paths_[static_cast<std::size_t>(connectors[b])];
      if (first.intersection != second.intersection) continue;
      bool clash = false;
      for (const Footprint& x : sweeps[a]) {
        for (const Footprint& y : sweeps[b]) {
          if (Overlap(x, y)) {
            clash = true;
            break;
          }
        }
        if (clash) break;
      }
      if (clash) {
        first.conflicts.push_back(connectors[b]);
        second.conflicts.push_back(connectors[a]);
      }
    }
  }
}

// Counts pairs of a connector and a waiting car that its sweep touches, each pair once however
// many outlines overlap. The connector's own lane is left out, since its sweep begins on the car
// waiting there. Zero means cars can wait at every stop line without being touched.
int TrafficNetwork::WaitingClashes() const {
  int clashes = 0;
  for (std::size_t c = 0; c < paths_.size(); ++c) {
    const TrafficPath& connector = paths_[c];
    if (connector.kind != TrafficPath::Kind::Connector) continue;
    const std::vector<Footprint> sweep = Sweep(static_cast<int>(c));
    for (int lane : lanes_) {
      const TrafficPath& path = Path(lane);
      if (path.intersection != connector.intersection || lane == connector.from) continue;
      // The centre is set back by half the car's length and the margin, which leaves the front
      // kStopMargin short of the lane's end. This car has its plain size, while the sweep is
      // inflated.
      const Footprint waiting = CarAt(lane, path.length - carHalfSize_.y - kStopMargin);
      for (const Footprint& outline : sweep) {
        if (Overlap(outline, waiting)) {
          ++clashes;
          break;
        }
      }
    }
  }
  return clashes;
}

}  // namespace game
