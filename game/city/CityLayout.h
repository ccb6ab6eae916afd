#pragma once
// The city's objects, generated from its data: road surfaces and markings, raised blocks whose
// edges are the kerbs, buildings of varied height and colour, park trees, the boundary, and the
// kerbside places. Everything is deterministic: the same data gives the same city.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/Shape.h"
#include "engine/core/Result.h"
#include "game/city/CityData.h"

namespace game {

// A box standing on the ground plane or on a block, turned about y by `yaw` radians.
struct CityBox {
  enum class Kind { Building, Park, TreeTrunk, TreeCrown, Wall };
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
  enum class Kind { Asphalt, LaneLine, CentreLine };
  Kind kind = Kind::Asphalt;
  glm::vec2 center{0.0f};
  glm::vec2 halfSize{0.5f};  // along the patch's own x and z
  float yaw = 0.0f;
  glm::vec3 color{0.2f};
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
  engine::TriangleMesh BuildingMesh() const;

 private:
  void BuildRoads();
  void BuildBlock(const CityBlock& block);
  void BuildSlab(const CityBlock& block, glm::vec2 min, glm::vec2 max);
  void BuildBuildings(const CityBlock& block, glm::vec2 min, glm::vec2 max);
  void BuildPark(const CityBlock& block, glm::vec2 min, glm::vec2 max);
  void BuildBoundary();
  float SideHalfWidth(glm::vec2 a, glm::vec2 b) const;
  engine::TriangleMesh MeshOf(std::initializer_list<CityBox::Kind> kinds) const;

  CityData data_;
  std::vector<float> setbacks_;
  std::vector<RoadSpan> spans_;
  std::vector<CityBox> boxes_;
  std::vector<CitySlab> slabs_;
  std::vector<CityPatch> patches_;
  glm::vec2 boundsMin_{0.0f};
  glm::vec2 boundsMax_{0.0f};
};

}  // namespace game
