#pragma once
// The city's objects, generated from its data: road surfaces and markings (lane lines, stop
// lines, zebra crossings at every junction), raised blocks whose edges are the kerbs, buildings
// of varied height and colour, park trees, street furniture and parking bays along the kerbs,
// the loops people walk round the blocks, the boundary, and the kerbside places. Everything is
// deterministic: the same data gives the same city.
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/Shape.h"
#include "engine/core/Result.h"
#include "game/city/CityData.h"

namespace game {

// A box standing on the ground plane or on a block, turned about y by `yaw` radians.
// A Post is the collider of a thin thing drawn otherwise (a lamp post, a street tree's trunk,
// a traffic light's pole): solid, not drawn as a box.
struct CityBox {
  enum class Kind { Building, Park, TreeTrunk, TreeCrown, Wall, Post };
  Kind kind = Kind::Building;
  glm::vec3 center{0.0f};
  glm::vec3 halfExtents{0.5f};
  float yaw = 0.0f;
  glm::vec3 color{1.0f};
  bool solid = true;  // has a collider
};

// A raised block: a rectangle with rounded corners (so turning cars clear them), standing on
// the ground; its sides are the kerbs and its top is the sidewalk.
struct CitySlab {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  float radius = 0.0f;
  float height = 0.15f;
  glm::vec3 color{0.6f};

  // Signed distance from the slab's edge on the ground plane (negative inside).
  float Distance(glm::vec2 p) const;
  // The edge as a convex polygon, counter-clockwise seen from above.
  std::vector<glm::vec2> Outline(int segmentsPerCorner = 6) const;
};

// A flat rectangle just above the ground: asphalt and the paint on it.
struct CityPatch {
  enum class Kind { Asphalt, LaneLine, CentreLine, Crossing, Gutter };
  Kind kind = Kind::Asphalt;
  glm::vec2 center{0.0f};
  glm::vec2 halfSize{0.5f};  // along the patch's own x and z
  float yaw = 0.0f;
  glm::vec3 color{0.2f};
};

// Street furniture on a sidewalk, standing on it at kerb height. `yaw` (radians about y, 0
// facing +z) turns lamps to reach over the road and benches to face it.
struct CityProp {
  enum class Kind { Lamp, Tree, Bench, Bin };
  Kind kind = Kind::Lamp;
  glm::vec3 position{0.0f};
  float yaw = 0.0f;
};

// A traffic light of a junction where three or more roads meet: it stands for the lanes of
// `road` that arrive there (those running from the road's first intersection when `forward`),
// on a pole at their kerb just before the stop line, facing them, with an arm that reaches
// `reach` metres over them. The lights of one `group` (0 or 1: the junction's two directions)
// show green together.
struct CitySignal {
  int intersection = 0;
  int road = 0;
  bool forward = true;
  int group = 0;
  glm::vec2 pole{0.0f};
  float facing = 0.0f;  // yaw about y towards the arriving traffic
  float reach = 2.0f;
};

// A parking bay let into the sidewalk along a kerb, with the car that stands in it (if any):
// `heading` runs along the road; `model` and `paint` pick the car's look (the caller's lists,
// modulo their size).
struct CityParkingBay {
  glm::vec2 center{0.0f};
  float heading = 0.0f;
  glm::vec2 halfSize{1.2f, 3.0f};  // across and along the kerb
  bool occupied = false;
  int model = 0;
  int paint = 0;
};

// A closed loop on a block's sidewalk that people walk round, clear of the kerbside furniture
// and of the bays on one side and of the buildings on the other; counter-clockwise seen from
// above.
struct CityWalkway {
  std::vector<glm::vec2> points;
  std::vector<float> distances;  // along the loop to each point, and to the first again at the end
  float length = 0.0f;
  struct Spot {
    glm::vec2 point;
    glm::vec2 direction;  // the way forward there
  };
  // The spot at distance s along the loop, wrapping round.
  Spot At(float s) const;
  glm::vec2 PointAt(float s) const { return At(s).point; }
};

// A road's centre line between the edges of its two intersections.
struct RoadSpan {
  int road = 0;
  glm::vec2 start{0.0f};  // where it leaves its first intersection
  glm::vec2 end{0.0f};
  glm::vec2 direction{0.0f, 1.0f};
  glm::vec2 right{1.0f, 0.0f};  // to the right of the direction
  float halfWidth = 3.5f;
};

struct CityPose {
  glm::vec3 position{0.0f};
  float heading = 0.0f;  // radians about y, 0 facing +z
};

class CityLayout {
 public:
  explicit CityLayout(CityData data);

  const CityData& Data() const { return data_; }
  const std::vector<CityBox>& Boxes() const { return boxes_; }
  const std::vector<CitySlab>& Slabs() const { return slabs_; }
  const std::vector<CityPatch>& Patches() const { return patches_; }
  const std::vector<RoadSpan>& Spans() const { return spans_; }
  glm::vec2 BoundsMin() const { return boundsMin_; }
  glm::vec2 BoundsMax() const { return boundsMax_; }
  glm::vec3 GroundColor() const { return {0.26f, 0.27f, 0.29f}; }
  const std::vector<CityProp>& Props() const { return props_; }
  const std::vector<CityParkingBay>& ParkingBays() const { return bays_; }
  const std::vector<CityWalkway>& Walkways() const { return walkways_; }
  const std::vector<CitySignal>& Signals() const { return signals_; }
  // How far into the sidewalk, from the kerb, the walkways run (m).
  static constexpr float kWalkwayFromKerb = 2.7f;
  // Room kept free of furniture and bays round the kerbside places, where passengers wait,
  // walk to the taxi and get out (m from the place's stopping spot).
  static constexpr float kPlaceClearance = 20.0f;

  // How far a road's lanes stop short of the intersection's centre.
  float Setback(int intersection) const { return setbacks_[intersection]; }
  glm::vec3 IntersectionPosition(int intersection) const;

  // The spot beside the kerb where a car stops for a place, facing along its lane.
  CityPose PlacePose(const CityPlace& place) const;
  engine::Result<CityPose> PlacePose(const std::string& name) const;  // a place by name
  CityPose TaxiStart() const;

  // Colliders: the ground (with the city's edge wall), the raised blocks whose sides are the
  // kerbs, and the buildings and trees.
  // A point is on a block (grown by margin).
  bool OnBlock(glm::vec2 p, float margin = 0.0f) const;
  engine::TriangleMesh GroundMesh() const;
  engine::TriangleMesh BlockMesh() const;
  // The buildings, tree trunks and posts, less the posts within `radius` of `keepClear`.
  engine::TriangleMesh BuildingMesh(std::span<const glm::vec2> keepClear = {}, float radius = 0.0f) const;

 private:
  void BuildRoads();
  void BuildBlock(const CityBlock& block);
  void BuildSlab(const CityBlock& block, glm::vec2 min, glm::vec2 max);
  void BuildBuildings(const CityBlock& block, glm::vec2 min, glm::vec2 max);
  void BuildPark(const CityBlock& block, glm::vec2 min, glm::vec2 max);
  void BuildBoundary();
  void BuildCrossings();
  void BuildStreetLife();
  void BuildWalkways();
  void BuildSignals();
  void AddPost(glm::vec2 at, float halfWidth, float height);
  bool NearPlace(glm::vec2 p) const;
  float SideHalfWidth(glm::vec2 a, glm::vec2 b) const;
  engine::TriangleMesh MeshOf(std::initializer_list<CityBox::Kind> kinds, std::span<const glm::vec2> keepClear = {},
                              float radius = 0.0f) const;

  CityData data_;
  std::vector<float> setbacks_;
  std::vector<RoadSpan> spans_;
  std::vector<CityBox> boxes_;
  std::vector<CitySlab> slabs_;
  std::vector<CityPatch> patches_;
  std::vector<CityProp> props_;
  std::vector<CityParkingBay> bays_;
  std::vector<CityWalkway> walkways_;
  std::vector<CitySignal> signals_;
  glm::vec2 boundsMin_{0.0f};
  glm::vec2 boundsMax_{0.0f};
};

}  // namespace game
