// The street-level detail of the city layout: zebra crossings and gutters on the roads, the
// furniture and parking bays along the kerbs, and the loops people walk round the blocks.
#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "game/city/CityLayout.h"

namespace game {

namespace {

constexpr glm::vec3 kCrossingColor{0.93f, 0.93f, 0.90f};
constexpr glm::vec3 kGutterColor{0.19f, 0.195f, 0.205f};
constexpr float kCrossingFrom = 0.8f;   // m beyond the end of a road's lanes
constexpr float kCrossingDepth = 3.0f;  // m along the road
constexpr float kStripe = 0.5f;         // width of a stripe, and of the gap after it
constexpr float kGutterWidth = 0.35f;

// Kerbside furniture, by its distance into the sidewalk from the kerb (m).
constexpr float kLampFromKerb = 0.5f;
constexpr float kTreeFromKerb = 1.1f;
constexpr float kBenchFromKerb = 1.3f;
constexpr float kBinFromKerb = 0.45f;
constexpr float kLampSpacing = 32.0f;
constexpr float kBayLength = 6.0f;
constexpr float kBayDepth = 2.2f;
constexpr float kEndClearance = 7.0f;   // m kept free at both ends of a kerb (the corners)
constexpr float kWalkwayCorner = 1.5f;  // the walkways' corner radius, inside the buildings' corners

// One side of a road: the kerb runs from `start` to `end`; `into` points from the kerb across
// the sidewalk.
struct Kerb {
  glm::vec2 start, direction, into;
  float length;
  int road;
  glm::vec2 At(float along, float fromKerb) const { return start + direction * along + into * fromKerb; }
  // The heading of a car standing along this kerb with the traffic of its side.
  float Heading() const { return std::atan2(direction.x, direction.y); }
  // The yaw that faces from the sidewalk out over the road.
  float FacingRoad() const { return std::atan2(-into.x, -into.y); }
};

struct Stretch {
  float from, to;
  bool Covers(float along, float margin) const { return along > from - margin && along < to + margin; }
};

}  // namespace

CityWalkway::Spot CityWalkway::At(float s) const {
  if (points.size() < 2 || length <= 0.0f) return {points.empty() ? glm::vec2(0.0f) : points.front(), {0.0f, 1.0f}};
  s = std::fmod(s, length);
  if (s < 0.0f) s += length;
  const auto next = std::upper_bound(distances.begin(), distances.end(), s);
  const std::size_t i =
      std::clamp<std::size_t>(static_cast<std::size_t>(next - distances.begin()), 1, points.size()) - 1;
  const glm::vec2 a = points[i];
  const glm::vec2 b = points[(i + 1) % points.size()];
  const float piece = distances[i + 1] - distances[i];
  const glm::vec2 direction = piece > 0.0f ? (b - a) / piece : glm::vec2(0.0f, 1.0f);
  return {a + direction * (s - distances[i]), direction};
}

bool CityLayout::NearPlace(glm::vec2 p) const {
  for (const CityPlace& place : data_.places) {
    const CityPose pose = PlacePose(place);
    if (glm::distance(p, glm::vec2(pose.position.x, pose.position.z)) < kPlaceClearance) return true;
  }
  return false;
}

void CityLayout::BuildCrossings() {
  for (const RoadSpan& span : spans_) {
    const float yaw = std::atan2(span.direction.x, span.direction.y);
    const float halfLength = glm::distance(span.start, span.end) * 0.5f;
    const glm::vec2 middle = (span.start + span.end) * 0.5f;
    // Zebra stripes just inside the junction at either end, across the whole road.
    for (const auto& [end, outward] : {std::pair{span.end, span.direction}, std::pair{span.start, -span.direction}}) {
      const glm::vec2 centre = end + outward * (kCrossingFrom + kCrossingDepth * 0.5f);
      for (float across = -span.halfWidth + kStripe; across <= span.halfWidth - kStripe + 1e-3f;
           across += 2.0f * kStripe) {
        patches_.push_back({CityPatch::Kind::Crossing,
                            centre + span.right * across,
                            {kStripe * 0.5f, kCrossingDepth * 0.5f},
                            yaw,
                            kCrossingColor});
      }
    }
    // The darker strip where road meets kerb on both sides.
    for (float side : {1.0f, -1.0f}) {
      patches_.push_back({CityPatch::Kind::Gutter,
                          middle + span.right * (side * (span.halfWidth - kGutterWidth * 0.5f)),
                          {kGutterWidth * 0.5f, halfLength},
                          yaw,
                          kGutterColor});
    }
  }
}

void CityLayout::BuildStreetLife() {
  const float kerb = data_.kerbHeight;
  std::vector<Kerb> kerbs;
  for (const RoadSpan& span : spans_) {
    const float length = glm::distance(span.start, span.end);
    for (float side : {1.0f, -1.0f}) {
      // The forward lanes keep to the right of the road's direction, the backward ones to its left.
      const glm::vec2 into = span.right * side;
      const glm::vec2 direction = span.direction * side;
      const glm::vec2 start = (side > 0.0f ? span.start : span.end) + into * span.halfWidth;
      Kerb line{start, direction, into, length, span.road};
      if (!OnBlock(line.At(length * 0.5f, 1.0f), -0.5f)) continue;  // no sidewalk on this side
      kerbs.push_back(line);
    }
  }

  // Parking bays first, a few in a row, on the longer kerbs, until the city's count of parked
  // cars stands in them; then the furniture, which leaves the bays free.
  std::vector<std::vector<Stretch>> taken(kerbs.size());
  engine::Random parking(static_cast<std::uint64_t>(data_.parkedCars) * 31u + 7u);
  int parked = 0;
  for (int round = 0; round < 3 && parked < data_.parkedCars; ++round) {
    for (std::size_t k = 0; k < kerbs.size() && parked < data_.parkedCars; ++k) {
      const Kerb& line = kerbs[k];
      const int bays = 2 + parking.Below(3);
      const float need = static_cast<float>(bays) * kBayLength;
      if (line.length < need + 2.0f * kEndClearance + 10.0f || parking.Unit() < 0.45f) continue;
      const float from = parking.Range(kEndClearance + 2.0f, line.length - kEndClearance - 2.0f - need);
      const Stretch stretch{from, from + need};
      bool clear = true;
      for (const Stretch& other : taken[k]) clear = clear && !other.Covers(stretch.from, need + 4.0f);
      for (float along = stretch.from; along <= stretch.to; along += 2.0f)
        clear = clear && !NearPlace(line.At(along, 1.0f));
      if (!clear) continue;
      taken[k].push_back(stretch);
      for (int b = 0; b < bays; ++b) {
        CityParkingBay bay;
        bay.center = line.At(from + (static_cast<float>(b) + 0.5f) * kBayLength, kBayDepth * 0.5f);
        bay.heading = line.Heading();
        bay.halfSize = {kBayDepth * 0.5f, kBayLength * 0.5f};
        bay.occupied = parked < data_.parkedCars && parking.Unit() < 0.8f;
        bay.model = parking.Below(1 << 16);
        bay.paint = parking.Below(1 << 16);
        if (bay.occupied) ++parked;
        bays_.push_back(bay);
      }
    }
  }

  for (std::size_t k = 0; k < kerbs.size(); ++k) {
    const Kerb& line = kerbs[k];
    engine::Random random(static_cast<std::uint64_t>(line.road) * 2654435761u +
                          (line.into.x + line.into.y > 0.0f ? 1u : 2u));
    auto free = [&](float along, float margin) {
      if (along < kEndClearance || along > line.length - kEndClearance) return false;
      for (const Stretch& bay : taken[k]) {
        if (bay.Covers(along, margin)) return false;
      }
      return !NearPlace(line.At(along, 1.0f));
    };
    auto place = [&](CityProp::Kind kind, float along, float fromKerb, float yaw) {
      const glm::vec2 p = line.At(along, fromKerb);
      props_.push_back({kind, {p.x, kerb, p.y}, yaw});
      if (kind == CityProp::Kind::Lamp) AddPost(p, 0.1f, 5.0f);
      if (kind == CityProp::Kind::Tree) AddPost(p, 0.15f, 3.0f);
    };
    const bool leafy = random.Unit() < 0.6f;
    const float first = kEndClearance + random.Range(2.0f, 8.0f);
    for (float along = first; along < line.length - kEndClearance; along += kLampSpacing) {
      if (free(along, 1.0f)) {
        place(CityProp::Kind::Lamp, along, kLampFromKerb, line.FacingRoad());
        if (random.Unit() < 0.3f) place(CityProp::Kind::Bin, along + 1.4f, kBinFromKerb, line.FacingRoad());
      }
      const float between = along + kLampSpacing * 0.5f;
      if (leafy && free(between, 2.5f) && between < line.length - kEndClearance) {
        place(CityProp::Kind::Tree, between, kTreeFromKerb, random.Range(0.0f, 6.28f));
      } else if (random.Unit() < 0.25f && free(between, 2.0f) && between < line.length - kEndClearance) {
        // A bench with its back to the road, facing the shops, and a bin beside it.
        place(CityProp::Kind::Bench, between, kBenchFromKerb, line.FacingRoad() + 3.14159265f);
        place(CityProp::Kind::Bin, between + 1.5f, kBinFromKerb, line.FacingRoad());
      }
    }
  }
}

void CityLayout::AddPost(glm::vec2 at, float halfWidth, float height) {
  const float base = data_.kerbHeight;
  boxes_.push_back({CityBox::Kind::Post,
                    {at.x, base + height * 0.5f, at.y},
                    {halfWidth, height * 0.5f, halfWidth},
                    0.0f,
                    glm::vec3(0.3f),
                    true});
}

void CityLayout::BuildSignals() {
  for (std::size_t node = 0; node < data_.intersections.size(); ++node) {
    struct Approach {
      const RoadSpan* span;
      bool forward;
      glm::vec2 travel;
    };
    std::vector<Approach> approaches;
    for (const RoadSpan& span : spans_) {
      const CityRoad& road = data_.roads[static_cast<std::size_t>(span.road)];
      if (road.to == static_cast<int>(node)) approaches.push_back({&span, true, span.direction});
      if (road.from == static_cast<int>(node)) approaches.push_back({&span, false, -span.direction});
    }
    if (approaches.size() < 3) continue;
    for (const Approach& approach : approaches) {
      const RoadSpan& span = *approach.span;
      const glm::vec2 right(approach.travel.y, -approach.travel.x);
      const glm::vec2 stop = approach.forward ? span.end : span.start;
      CitySignal signal;
      signal.intersection = static_cast<int>(node);
      signal.road = span.road;
      signal.forward = approach.forward;
      signal.group = std::abs(glm::dot(approach.travel, approaches.front().travel)) > 0.7f ? 0 : 1;
      signal.pole = stop - approach.travel * 1.2f + right * (span.halfWidth + 0.5f);
      signal.facing = std::atan2(-approach.travel.x, -approach.travel.y);
      signal.reach = 0.5f + span.halfWidth * 0.5f;
      signals_.push_back(signal);
      AddPost(signal.pole, 0.12f, 5.5f);
    }
  }
}

void CityLayout::BuildWalkways() {
  const float inset = kWalkwayFromKerb;
  for (const CitySlab& slab : slabs_) {
    const glm::vec2 min = slab.min + glm::vec2(inset);
    const glm::vec2 max = slab.max - glm::vec2(inset);
    if (max.x - min.x < 4.0f * kWalkwayCorner || max.y - min.y < 4.0f * kWalkwayCorner) continue;
    CitySlab loop{min, max, kWalkwayCorner, slab.height, slab.color};
    CityWalkway walkway;
    walkway.points = loop.Outline(3);
    walkway.distances.push_back(0.0f);
    for (std::size_t i = 0; i < walkway.points.size(); ++i) {
      walkway.length += glm::distance(walkway.points[i], walkway.points[(i + 1) % walkway.points.size()]);
      walkway.distances.push_back(walkway.length);
    }
    walkways_.push_back(std::move(walkway));
  }
}

}  // namespace game
