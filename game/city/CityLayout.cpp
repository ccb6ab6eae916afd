/*
 * Turns city data into the geometry used for drawing and collision. The constructor does the
 * generating: it works out how far each junction pushes its roads back, then runs the Build steps,
 * which append to shared lists of spans, patches, slabs and boxes. Blocks and the outskirts both
 * go through BuildSlab, which hands the ground inside the sidewalk to the park or the buildings
 * step. The const methods read the finished lists to answer pose and distance queries and to
 * assemble meshes. Setbacks must exist before the roads, and the node bounds before the boundary,
 * which widens them.
 */
#include "game/city/CityLayout.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Random.h"

namespace game {

namespace {

constexpr float kOuterBand = 42.0f;  // built-up band outside the ring road, to the wall
constexpr glm::vec3 kSidewalkColor{0.62f, 0.61f, 0.58f};
constexpr glm::vec3 kGrassColor{0.30f, 0.55f, 0.25f};
constexpr glm::vec3 kTrunkColor{0.40f, 0.28f, 0.18f};
constexpr glm::vec3 kWallColor{0.45f, 0.42f, 0.40f};
constexpr glm::vec3 kLineColor{0.92f, 0.92f, 0.88f};
constexpr glm::vec3 kCentreColor{0.95f, 0.78f, 0.20f};

// Maps (0, 1) to (1, 0), the pair RoadSpan has as defaults. Negating the direction negates the
// result, which PlacePose uses to change sides of the road.
glm::vec2 Perpendicular(glm::vec2 direction) { return {direction.y, -direction.x}; }

}  // namespace

CityLayout::CityLayout(CityData data) : data_(std::move(data)) {
  // An intersection that no road touches keeps a setback of 0.
  setbacks_.assign(data_.intersections.size(), 0.0f);
  for (const CityRoad& road : data_.roads) {
    for (int end : {road.from, road.to}) {
      // The widest road at a junction sets back all the roads there: half widths of 3.5 and 7 with
      // a corner radius of 4 give 11 for both.
      setbacks_[end] = std::max(setbacks_[end], data_.RoadHalfWidth(road) + data_.cornerRadius);
    }
  }
  // The bounds start inside out, so the first intersection replaces both corners.
  boundsMin_ = glm::vec2(1e9f);
  boundsMax_ = glm::vec2(-1e9f);
  for (const CityIntersection& node : data_.intersections) {
    boundsMin_ = glm::min(boundsMin_, node.position);
    boundsMax_ = glm::max(boundsMax_, node.position);
  }
  BuildRoads();
  for (const CityBlock& block : data_.blocks) BuildBlock(block);
  BuildBoundary();
  BuildCrossings();
  BuildSignals();
  BuildStreetLife();
  BuildWalkways();
}

glm::vec3 CityLayout::IntersectionPosition(int intersection) const {
  const glm::vec2 p = data_.intersections[intersection].position;
  return {p.x, 0.0f, p.y};
}

// Pushes one span per road in data order, so spans_[i] belongs to roads[i]; PlacePose indexes by
// that. A road's two intersections must lie apart, or normalize has no direction to give.
void CityLayout::BuildRoads() {
  for (std::size_t i = 0; i < data_.roads.size(); ++i) {
    const CityRoad& road = data_.roads[i];
    const glm::vec2 a = data_.intersections[road.from].position;
    const glm::vec2 b = data_.intersections[road.to].position;
    RoadSpan span;
    span.road = static_cast<int>(i);
    span.direction = glm::normalize(b - a);
    span.right = Perpendicular(span.direction);
    span.start = a + span.direction * setbacks_[road.from];
    span.end = b - span.direction * setbacks_[road.to];
    span.halfWidth = data_.RoadHalfWidth(road);
    spans_.push_back(span);

    // x goes first in atan2 because yaw 0 faces +z: direction (0, 1) gives 0 and (1, 0) gives a
    // quarter turn.
    const float yaw = std::atan2(span.direction.x, span.direction.y);
    const glm::vec2 middle = (span.start + span.end) * 0.5f;
    const float halfLength = glm::distance(span.start, span.end) * 0.5f;
    patches_.push_back({CityPatch::Kind::CentreLine, middle, {0.12f, halfLength}, yaw, kCentreColor});
    // Dashed lines between lanes of one direction, and a stop line where lanes meet a junction.
    for (int lane = 1; lane < road.lanes; ++lane) {
      for (float side : {1.0f, -1.0f}) {
        const glm::vec2 offset = span.right * (side * data_.laneWidth * static_cast<float>(lane));
        // Dashes are 3 m long and start every 9 m, and only whole ones are laid. A 20 m span gets
        // two, at 2 to 5 m and 11 to 14 m, as the next would run to 23 m.
        for (float at = 2.0f; at + 3.0f < halfLength * 2.0f; at += 9.0f) {
          const glm::vec2 center = span.start + span.direction * (at + 1.5f) + offset;
          patches_.push_back({CityPatch::Kind::LaneLine, center, {0.08f, 1.5f}, yaw, kLineColor});
        }
      }
    }
    // Half the width of one direction's lanes. With a half width of 7 the stop line is centred 3.5
    // m off the middle and reaches 3.5 m each way, so it covers 0 to 7.
    const float halfLanes = span.halfWidth * 0.5f;
    patches_.push_back({CityPatch::Kind::LaneLine,
                        span.end - span.direction * 0.3f + span.right * halfLanes,
                        {halfLanes, 0.25f},
                        yaw,
                        kLineColor});
    // Traffic arriving at the start drives against span.direction, so its lanes lie on the
    // opposite side from those at the end.
    patches_.push_back({CityPatch::Kind::LaneLine,
                        span.start + span.direction * 0.3f - span.right * halfLanes,
                        {halfLanes, 0.25f},
                        yaw,
                        kLineColor});
  }
}

// The side from a to b must have some length, since it is divided by it. A road counts when both
// its ends lie within half a metre of the side's line and it overlaps the side by more than half a
// metre.
float CityLayout::SideHalfWidth(glm::vec2 a, glm::vec2 b) const {
  // The widest road that runs along this side of a block.
  float widest = 0.0f;
  const glm::vec2 side = b - a;
  const float length = glm::length(side);
  const glm::vec2 direction = side / length;
  for (const CityRoad& road : data_.roads) {
    const glm::vec2 p = data_.intersections[road.from].position;
    const glm::vec2 q = data_.intersections[road.to].position;
    const glm::vec2 normal = Perpendicular(direction);
    if (std::abs(glm::dot(p - a, normal)) > 0.5f || std::abs(glm::dot(q - a, normal)) > 0.5f) continue;
    const float t0 = glm::dot(p - a, direction);
    const float t1 = glm::dot(q - a, direction);
    // Drops roads on the same line that only touch a corner: for a 100 m side, a road from 100 to
    // 200 is skipped, one from 0 to 50 counts. Taking min and max lets the road run either way.
    if (std::max(t0, t1) <= 0.5f || std::min(t0, t1) >= length - 0.5f) continue;
    widest = std::max(widest, data_.RoadHalfWidth(road));
  }
  // With no road alongside, the edge still keeps one lane's width back.
  return widest > 0.0f ? widest : data_.laneWidth;
}

// Each edge is inset on its own: a block from x 0 to 100, with half widths of 7 on the low side
// and 3.5 on the high side, gets a slab from 7 to 96.5.
void CityLayout::BuildBlock(const CityBlock& block) {
  // The block's data gives the road centre lines around it; its kerb is where the road ends.
  const glm::vec2 min = block.min + glm::vec2(SideHalfWidth(block.min, {block.min.x, block.max.y}),
                                              SideHalfWidth(block.min, {block.max.x, block.min.y}));
  const glm::vec2 max = block.max - glm::vec2(SideHalfWidth({block.max.x, block.min.y}, block.max),
                                              SideHalfWidth({block.min.x, block.max.y}, block.max));
  BuildSlab(block, min, max);
}

void CityLayout::BuildSlab(const CityBlock& block, glm::vec2 min, glm::vec2 max) {
  const glm::vec2 half = (max - min) * 0.5f;
  // The radius is at most a quarter of the shorter side, so neighbouring corner arcs can't meet. A
  // slab 10 m wide gets 2.5 m at most.
  const float radius = std::min(data_.cornerRadius, std::min(half.x, half.y) * 0.5f);
  slabs_.push_back({min, max, radius, data_.kerbHeight, kSidewalkColor});
  const glm::vec2 innerMin = min + glm::vec2(data_.sidewalkWidth);
  const glm::vec2 innerMax = max - glm::vec2(data_.sidewalkWidth);
  if (block.kind == BlockKind::Park) {
    BuildPark(block, innerMin, innerMax);
  } else {
    BuildBuildings(block, innerMin, innerMax);
  }
}

// Lines the rectangle with a row of buildings along each edge, leaving the middle open. One random
// stream serves all the rows, so an added, removed or reordered draw changes every building after
// it in the block.
void CityLayout::BuildBuildings(const CityBlock& block, glm::vec2 min, glm::vec2 max) {
  engine::Random random(static_cast<std::uint64_t>(block.seed) * 7919u + 17u);
  const float base = data_.kerbHeight;
  const float gap = 1.5f;
  auto building = [&](glm::vec2 a, glm::vec2 b) {
    // Heights come in whole storeys of 3 m: a draw of 13 rounds to 4 storeys, so 12 m. The max
    // below keeps a draw that rounds to none at one storey.
    const float floors = std::round(random.Range(block.minHeight, block.maxHeight) / 3.0f);
    const float height = std::max(3.0f, floors * 3.0f);
    const glm::vec2 c = (a + b) * 0.5f;
    const glm::vec2 h = (b - a) * 0.5f;
    // The palette must hold at least one colour, because the draw is used directly as an index.
    const glm::vec3 color =
        data_.buildingColors[static_cast<std::size_t>(random.Below(static_cast<int>(data_.buildingColors.size())))];
    boxes_.push_back(
        {CityBox::Kind::Building, {c.x, base + height * 0.5f, c.y}, {h.x, height * 0.5f, h.y}, 0.0f, color, true});
  };
  // Cuts the run [from, to] along one axis into lots of random width.
  auto row = [&](float from, float to, auto&& place) {
    float at = from;
    while (to - at > 0.1f) {
      float width = random.Range(14.0f, 30.0f);
      // A lot takes the rest of the run when less than 12 m would remain. On a 40 m run, a draw of
      // 29 leaves 11, so the lot fills all 40. A draw of 25 leaves 15, and after the gap the next
      // lot takes the last 13.5.
      if (to - at - width < 12.0f) width = to - at;
      place(at, at + width);
      at += width + gap;
    }
  };
  const glm::vec2 size = max - min;
  // Taking 1 m off half the shorter side leaves at least 2 m between facing rows: a shorter side
  // of 30 gives a depth of 14.
  const float depth = std::min(22.0f, std::min(size.x, size.y) * 0.5f - 1.0f);
  // Reached when the shorter side is under 18 m: too shallow for two rows, so one building fills
  // the rectangle.
  if (depth < 8.0f) {
    building(min, max);
    return;
  }
  row(min.x, max.x, [&](float a, float b) { building({a, min.y}, {b, min.y + depth}); });
  row(min.x, max.x, [&](float a, float b) { building({a, max.y - depth}, {b, max.y}); });
  // The side rows fit between the first two, a gap away from each, so corner lots don't overlap.
  // With 60 m in y and a depth of 22 they run from 23.5 to 36.5; under 6 m they are left out.
  const float z0 = min.y + depth + gap;
  const float z1 = max.y - depth - gap;
  if (z1 - z0 < 6.0f) return;
  row(z0, z1, [&](float a, float b) { building({min.x, a}, {min.x + depth, b}); });
  row(z0, z1, [&](float a, float b) { building({max.x - depth, a}, {max.x, b}); });
}

void CityLayout::BuildPark(const CityBlock& block, glm::vec2 min, glm::vec2 max) {
  engine::Random random(static_cast<std::uint64_t>(block.seed) * 104729u + 3u);
  const float base = data_.kerbHeight;
  const glm::vec2 center = (min + max) * 0.5f;
  const glm::vec2 half = (max - min) * 0.5f;
  // The lawn is a sheet 2 cm thick resting on the slab's top. It isn't solid, so collision there
  // comes from the slab itself.
  boxes_.push_back(
      {CityBox::Kind::Park, {center.x, base + 0.01f, center.y}, {half.x, 0.01f, half.y}, 0.0f, kGrassColor, false});
  const glm::vec2 size = max - min;
  // One tree for every 350 square metres, up to 80: a lawn of 70 by 100 m asks for 20.
  const int wanted = std::min(80, static_cast<int>(size.x * size.y / 350.0f));
  std::vector<glm::vec2> trees;
  // Spots are tried at random and crowded ones rejected, so the attempts are capped at six per
  // wanted tree. Without the cap a lawn with no room left would loop forever; with it, a park may
  // end up with fewer trees.
  for (int attempt = 0; attempt < wanted * 6 && static_cast<int>(trees.size()) < wanted; ++attempt) {
    const glm::vec2 p(random.Range(min.x + 3.0f, max.x - 3.0f), random.Range(min.y + 3.0f, max.y - 3.0f));
    bool crowded = false;
    // 7 m is more than twice the widest crown's half extent of 2.6 m.
    for (const glm::vec2& other : trees) crowded = crowded || glm::distance(p, other) < 7.0f;
    if (crowded) continue;
    trees.push_back(p);
    const float height = random.Range(2.5f, 4.0f);
    const float crown = random.Range(1.6f, 2.6f);
    boxes_.push_back({CityBox::Kind::TreeTrunk,
                      {p.x, base + height * 0.5f, p.y},
                      {0.2f, height * 0.5f, 0.2f},
                      0.0f,
                      kTrunkColor,
                      true});
    const glm::vec3 leaf = kGrassColor * random.Range(0.7f, 1.0f);
    // The centre is raised by the crown's own half height, so its underside sits exactly on top of
    // the trunk.
    boxes_.push_back({CityBox::Kind::TreeCrown,
                      {p.x, base + height + crown * 0.8f, p.y},
                      {crown, crown * 0.8f, crown},
                      random.Range(0.0f, 1.5f),
                      leaf,
                      false});
  }
}

// Reads the bounds as the outermost intersection lines and leaves them as the wall lines, so it
// must run just once, after the constructor's loop over the intersections.
void CityLayout::BuildBoundary() {
  // Built-up bands beyond the ring road, and a wall at the city's edge.
  const glm::vec2 lo = boundsMin_;
  const glm::vec2 hi = boundsMax_;
  const float band = kOuterBand;
  const float west = SideHalfWidth(lo, {lo.x, hi.y});
  const float east = SideHalfWidth({hi.x, lo.y}, hi);
  const float south = SideHalfWidth(lo, {hi.x, lo.y});
  const float north = SideHalfWidth({lo.x, hi.y}, hi);
  CityBlock outskirts{"outskirts", {}, {}, BlockKind::Buildings, 8.0f, 24.0f, 901};
  // West and east bands run the full height; south and north fill in between them.
  BuildSlab(outskirts, {lo.x - band, lo.y - band}, {lo.x - west, hi.y + band});
  // Each band gets its own seed; with a shared one, all four would draw from the same random
  // sequence.
  outskirts.seed = 902;
  BuildSlab(outskirts, {hi.x + east, lo.y - band}, {hi.x + band, hi.y + band});
  outskirts.seed = 903;
  BuildSlab(outskirts, {lo.x - west, lo.y - band}, {hi.x + east, lo.y - south});
  outskirts.seed = 904;
  BuildSlab(outskirts, {lo.x - west, hi.y + north}, {hi.x + east, hi.y + band});
  // From here on the bounds mark the wall, and the centre and half size below depend on the new
  // values.
  boundsMin_ = lo - glm::vec2(band);
  boundsMax_ = hi + glm::vec2(band);
  const glm::vec2 center = (boundsMin_ + boundsMax_) * 0.5f;
  const glm::vec2 half = (boundsMax_ - boundsMin_) * 0.5f;
  const float height = 3.0f;
  boxes_.push_back({CityBox::Kind::Wall,
                    {center.x, height * 0.5f, boundsMin_.y},
                    {half.x, height * 0.5f, 0.5f},
                    0.0f,
                    kWallColor,
                    true});
  boxes_.push_back({CityBox::Kind::Wall,
                    {center.x, height * 0.5f, boundsMax_.y},
                    {half.x, height * 0.5f, 0.5f},
                    0.0f,
                    kWallColor,
                    true});
  boxes_.push_back({CityBox::Kind::Wall,
                    {boundsMin_.x, height * 0.5f, center.y},
                    {0.5f, height * 0.5f, half.y},
                    0.0f,
                    kWallColor,
                    true});
  boxes_.push_back({CityBox::Kind::Wall,
                    {boundsMax_.x, height * 0.5f, center.y},
                    {0.5f, height * 0.5f, half.y},
                    0.0f,
                    kWallColor,
                    true});
}

// place.at runs from 0 at the span's start to 1 at its end, whichever way the place faces. Only
// the direction flips when it isn't forward, and that moves the pose to the other kerb. A road
// index out of range throws from at().
CityPose CityLayout::PlacePose(const CityPlace& place) const {
  const RoadSpan& span = spans_.at(static_cast<std::size_t>(place.road));
  // The middle of the outermost lane: a half width of 7 with lanes of 3.5 gives 5.25.
  const float kerbLane = span.halfWidth - data_.laneWidth * 0.5f;
  const glm::vec2 along = glm::mix(span.start, span.end, place.at);
  const glm::vec2 direction = place.forward ? span.direction : -span.direction;
  const glm::vec2 p = along + Perpendicular(direction) * kerbLane;
  return {{p.x, 0.0f, p.y}, std::atan2(direction.x, direction.y)};
}

// If two places share a name, the first in the data wins.
engine::Result<CityPose> CityLayout::PlacePose(const std::string& name) const {
  for (const CityPlace& place : data_.places) {
    if (place.name == name) return PlacePose(place);
  }
  return engine::Fail("no place named \"" + name + "\" in the city");
}

CityPose CityLayout::TaxiStart() const {
  // The heading is stored in degrees and the pose needs radians.
  return {{data_.taxiStart.x, 0.0f, data_.taxiStart.y}, glm::radians(data_.taxiStartHeading)};
}

// Non-solid boxes are left out even when their kind is asked for. The keepClear spots remove posts
// only, and with none given every post stays.
engine::TriangleMesh CityLayout::MeshOf(std::initializer_list<CityBox::Kind> kinds,
                                        std::span<const glm::vec2> keepClear, float radius) const {
  engine::TriangleMesh mesh;
  for (const CityBox& box : boxes_) {
    if (!box.solid || std::find(kinds.begin(), kinds.end(), box.kind) == kinds.end()) continue;
    const glm::vec2 at(box.center.x, box.center.z);
    if (box.kind == CityBox::Kind::Post && std::any_of(keepClear.begin(), keepClear.end(), [&](glm::vec2 spot) {
          return glm::distance(at, spot) < radius;
        })) {
      continue;
    }
    mesh.AddBox(box.center, box.halfExtents, glm::angleAxis(box.yaw, glm::vec3(0.0f, 1.0f, 0.0f)));
  }
  return mesh;
}

engine::TriangleMesh CityLayout::GroundMesh() const {
  engine::TriangleMesh mesh = MeshOf({CityBox::Kind::Wall});
  // The ground reaches 50 m past the wall on each side.
  mesh.AddQuadUp({boundsMin_.x - 50.0f, 0.0f, boundsMin_.y - 50.0f},
                 {boundsMax_.x + 50.0f, 0.0f, boundsMax_.y + 50.0f});
  return mesh;
}

engine::TriangleMesh CityLayout::BlockMesh() const {
  engine::TriangleMesh mesh;
  for (const CitySlab& slab : slabs_) {
    const std::vector<glm::vec2> outline = slab.Outline();
    // All slabs share one vertex list, so each slab's indices are offset by the vertices already
    // there. Outline point k is stored as 2k on the top and 2k + 1 at the ground.
    const auto base = static_cast<unsigned>(mesh.vertices.size());
    const auto count = static_cast<unsigned>(outline.size());
    for (const glm::vec2& p : outline) {
      mesh.vertices.push_back({p.x, slab.height, p.y});
      mesh.vertices.push_back({p.x, 0.0f, p.y});
    }
    for (unsigned i = 1; i + 1 < count; ++i) {  // the top, a fan of the convex outline
      // The corners go in reverse outline order, which makes the top's right-hand normal point up.
      for (unsigned corner : {0u, i + 1, i}) mesh.indices.push_back(base + 2 * corner);
    }
    for (unsigned i = 0; i < count; ++i) {  // the kerb all round
      // Wraps round so that the last point joins the first and closes the kerb.
      const unsigned j = (i + 1) % count;
      for (unsigned v : {2 * i, 2 * i + 1, 2 * j + 1, 2 * i, 2 * j + 1, 2 * j}) mesh.indices.push_back(base + v);
    }
  }
  return mesh;
}

bool CityLayout::OnBlock(glm::vec2 p, float margin) const {
  return std::any_of(slabs_.begin(), slabs_.end(), [&](const CitySlab& slab) { return slab.Distance(p) < margin; });
}

// q measures from the rectangle shrunk by the radius; taking the radius off again rounds the
// corners. For a slab from 0 to 20 with radius 2, the point (23, 10) has q = (5, -8) and lies 5 -
// 2 = 3 m outside. The centre has q = (-8, -8) and gives -10.
float CitySlab::Distance(glm::vec2 p) const {
  const glm::vec2 center = (min + max) * 0.5f;
  const glm::vec2 q = glm::abs(p - center) - ((max - min) * 0.5f - glm::vec2(radius));
  return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Each corner sweeps a quarter turn, starting at -90 degrees for the corner at max x and min y, so
// the arcs follow on from one another. Six segments give 7 points a corner, 28 in all.
std::vector<glm::vec2> CitySlab::Outline(int segmentsPerCorner) const {
  std::vector<glm::vec2> points;
  const glm::vec2 corners[4] = {{max.x - radius, min.y + radius},
                                {max.x - radius, max.y - radius},
                                {min.x + radius, max.y - radius},
                                {min.x + radius, min.y + radius}};
  constexpr float kQuarter = 1.57079632679f;
  for (int c = 0; c < 4; ++c) {
    const float start = -kQuarter + kQuarter * static_cast<float>(c);
    // Square corners need only one point each; repeats would add triangles of no area to
    // BlockMesh.
    const int steps = radius > 0.0f ? segmentsPerCorner : 0;
    for (int i = 0; i <= steps; ++i) {
      const float angle = start + kQuarter * static_cast<float>(i) / static_cast<float>(std::max(steps, 1));
      points.push_back(corners[c] + radius * glm::vec2(std::cos(angle), std::sin(angle)));
      if (steps == 0) break;
    }
  }
  return points;
}

// Tree crowns have no collider, and the walls belong to GroundMesh.
engine::TriangleMesh CityLayout::BuildingMesh(std::span<const glm::vec2> keepClear, float radius) const {
  return MeshOf({CityBox::Kind::Building, CityBox::Kind::TreeTrunk, CityBox::Kind::Post}, keepClear, radius);
}

}  // namespace game
