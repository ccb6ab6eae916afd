#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/mesh/MeshBuilder.h"
#include "engine/render/mesh/Shapes.h"

namespace engine {
namespace {

// Every triangle's winding must agree with its vertex normals, since the renderer culls by
// winding and lights by normal.
void ExpectWindingMatchesNormals(const MeshData& mesh) {
  ASSERT_EQ(mesh.indices.size() % 3, 0u);
  for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
    const Vertex& a = mesh.vertices[mesh.indices[i]];
    const Vertex& b = mesh.vertices[mesh.indices[i + 1]];
    const Vertex& c = mesh.vertices[mesh.indices[i + 2]];
    const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::length(face) < 1e-9f) continue;
    EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.0f) << mesh.name << " triangle " << i / 3;
  }
}

// A closed solid: every edge (by position) is shared by exactly two triangles, once each way.
void ExpectClosed(const MeshData& mesh) {
  auto key = [](glm::vec3 p) {
    return std::make_tuple(std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4));
  };
  using Point = decltype(key(glm::vec3()));
  std::map<std::pair<Point, Point>, int> directed;
  for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
    for (int e = 0; e < 3; ++e) {
      const Point from = key(mesh.vertices[mesh.indices[i + e]].position);
      const Point to = key(mesh.vertices[mesh.indices[i + (e + 1) % 3]].position);
      ++directed[{from, to}];
    }
  }
  for (const auto& [edge, count] : directed) {
    EXPECT_EQ(count, 1) << mesh.name << ": an edge is used twice in one direction";
    const auto reverse = directed.find({edge.second, edge.first});
    EXPECT_TRUE(reverse != directed.end()) << mesh.name << ": an edge has no neighbour (a hole)";
  }
}

TEST(MeshBuilderTest, SolidsAreClosedAndFaceOutwards) {
  const std::vector<MeshRef> solids = {
      shapes::Box(glm::vec3(2.0f, 1.0f, 3.0f)),
      shapes::BevelledBox(glm::vec3(2.0f, 1.0f, 3.0f), 0.2f),
      shapes::Cylinder(0.5f, 2.0f, 12),
      MeshBuilder().Cylinder(glm::mat4(1.0f), 1.0f, 0.0f, 2.0f, 8, glm::vec4(1.0f)).Build("Cone"),
  };
  for (const MeshRef& mesh : solids) {
    SCOPED_TRACE(mesh->name);
    ExpectWindingMatchesNormals(*mesh);
    ExpectClosed(*mesh);
    for (const Vertex& v : mesh->vertices) {
      // Outward: from the centre, the normal points away (all these are convex).
      EXPECT_GE(glm::dot(v.normal, v.position), -1e-4f);
      EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    }
  }
}

// A loft through rings that narrow to a ridge and to a point stays a closed solid facing out,
// paints each side face by ring and edge, and leaves out faces of coinciding points.
TEST(MeshBuilderTest, LoftIsClosedFacesOutAndPaintsByRingAndEdge) {
  auto square = [](float z, float half, float top) {
    return LoftRing{z, {{half, 0.0f}, {half, top}, {-half, top}, {-half, 0.0f}}};
  };
  const std::vector<LoftRing> rings{square(-2.0f, 1.0f, 1.0f), square(0.0f, 1.0f, 1.5f),
                                    LoftRing{1.5f, {{0.5f, 0.0f}, {0.0f, 0.8f}, {0.0f, 0.8f}, {-0.5f, 0.0f}}},
                                    LoftRing{2.0f, {{0.0f, 0.4f}, {0.0f, 0.4f}, {0.0f, 0.4f}, {0.0f, 0.4f}}}};
  const glm::vec4 glass(0.0f, 0.0f, 1.0f, 1.0f);
  const glm::vec4 paint(1.0f, 0.0f, 0.0f, 1.0f);
  MeshBuilder builder;
  builder.Loft(
      Place(glm::vec3(0.0f, 0.0f, 0.0f)), rings,
      [&](int ring, int edge) { return ring == 1 && edge == 1 ? glass : paint; }, glm::vec4(1.0f));
  const MeshRef mesh = builder.Build("Loft");
  ExpectWindingMatchesNormals(*mesh);
  ExpectClosed(*mesh);
  EXPECT_NEAR(mesh->bounds.max.y, 1.5f, 1e-5f);
  EXPECT_NEAR(mesh->bounds.max.z, 2.0f, 1e-5f);
  // Closed, and wound outwards all over: the enclosed volume comes out positive.
  float volume = 0.0f;
  for (std::size_t i = 0; i < mesh->indices.size(); i += 3) {
    const glm::vec3 a = mesh->vertices[mesh->indices[i]].position;
    const glm::vec3 b = mesh->vertices[mesh->indices[i + 1]].position;
    const glm::vec3 c = mesh->vertices[mesh->indices[i + 2]].position;
    volume += glm::dot(a, glm::cross(b, c)) / 6.0f;
  }
  EXPECT_GT(volume, 2.0f);
  int glassUp = 0;
  for (const Vertex& v : mesh->vertices) {
    if (v.color == glass) {
      EXPECT_GT(v.normal.y, 0.5f);  // the top between rings 1 and 2
      ++glassUp;
    }
  }
  EXPECT_EQ(glassUp, 3);  // one triangle: its other half runs along the ridge, a line

  // Rings of unequal size are refused rather than read out of bounds.
  MeshBuilder refused;
  const std::vector<LoftRing> uneven{square(0.0f, 1.0f, 1.0f),
                                     LoftRing{1.0f, {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}}}};
  refused.Loft(
      glm::mat4(1.0f), uneven, [&](int, int) { return paint; }, paint);
  EXPECT_EQ(refused.VertexCount(), 0u);
}

TEST(MeshBuilderTest, FaceTakesOneColourACornerOrOneForAll) {
  const std::vector<glm::vec2> arrow{{0.0f, 1.0f}, {-0.5f, 0.0f}, {0.5f, 0.0f}};
  const std::vector<glm::vec4> shades{glm::vec4(0.2f), glm::vec4(0.4f), glm::vec4(0.6f)};
  const MeshRef shaded = MeshBuilder().Face(glm::mat4(1.0f), arrow, shades).Build("Shaded");
  ExpectWindingMatchesNormals(*shaded);
  ASSERT_EQ(shaded->vertices.size(), 3u);
  EXPECT_EQ(shaded->vertices[1].color, glm::vec4(0.4f));
  EXPECT_NEAR(shaded->vertices[0].normal.z, 1.0f, 1e-5f);
  const std::vector<glm::vec4> one{glm::vec4(0.7f)};
  const MeshRef plain = MeshBuilder().Face(glm::mat4(1.0f), arrow, one).Build("Plain");
  for (const Vertex& v : plain->vertices) EXPECT_EQ(v.color, glm::vec4(0.7f));
}

// Selecting by colour splits a mesh into parts that together hold every triangle once.
TEST(MeshBuilderTest, SelectingTrianglesByColourSplitsAMeshIntoItsParts) {
  const glm::vec4 paint(1.0f), trim(0.1f, 0.1f, 0.1f, 1.0f);
  MeshBuilder builder;
  builder.Box(Place(glm::vec3(0.0f, 1.0f, 0.0f)), glm::vec3(2.0f), paint);
  builder.Box(Place(glm::vec3(3.0f, 0.0f, 0.0f)), glm::vec3(1.0f), trim);
  const MeshRef whole = builder.Build("Car");
  const MeshRef painted = SelectTriangles(
      *whole, [&](const glm::vec4& c) { return c == paint; }, "Paint");
  const MeshRef rest = SelectTriangles(
      *whole, [&](const glm::vec4& c) { return c != paint; }, "Rest");
  EXPECT_EQ(painted->indices.size() + rest->indices.size(), whole->indices.size());
  EXPECT_EQ(painted->vertices.size(), 24u);  // a box's own corners, no more
  ExpectClosed(*painted);
  ExpectWindingMatchesNormals(*rest);
  for (const Vertex& v : rest->vertices) EXPECT_EQ(v.color, trim);
  EXPECT_NEAR(painted->bounds.max.y, 2.0f, 1e-5f);
  EXPECT_NEAR(rest->bounds.min.x, 2.5f, 1e-5f);
}

TEST(MeshBuilderTest, BevelLargerThanTheBoxIsClampedAndZeroBevelIsABox) {
  const MeshRef clamped = shapes::BevelledBox(glm::vec3(1.0f), 5.0f);
  EXPECT_NEAR(clamped->bounds.max.x, 0.5f, 1e-5f);
  ExpectClosed(*clamped);
  const MeshRef none = shapes::BevelledBox(glm::vec3(1.0f), 0.0f);
  EXPECT_EQ(none->indices.size(), shapes::Box()->indices.size());
}

TEST(MeshBuilderTest, PlacementsMoveBoundsAndMirroringKeepsFacesOutward) {
  MeshBuilder builder;
  builder.Box(Place(glm::vec3(10.0f, 0.0f, 0.0f)), glm::vec3(2.0f), glm::vec4(1.0f));
  // A mirrored placement (negative scale) must not turn the faces inside out.
  builder.Box(Place(glm::vec3(-10.0f, 0.0f, 0.0f), glm::quat(1, 0, 0, 0), glm::vec3(-1.0f, 1.0f, 1.0f)),
              glm::vec3(2.0f), glm::vec4(1.0f));
  const MeshRef mesh = builder.Build("Pair");
  EXPECT_NEAR(mesh->bounds.min.x, -11.0f, 1e-5f);
  EXPECT_NEAR(mesh->bounds.max.x, 11.0f, 1e-5f);
  ExpectWindingMatchesNormals(*mesh);
  for (const Vertex& v : mesh->vertices) {
    const glm::vec3 center(v.position.x > 0 ? 10.0f : -10.0f, 0.0f, 0.0f);
    EXPECT_GT(glm::dot(v.normal, v.position - center), 0.0f);
  }
}

TEST(MeshBuilderTest, AppendTintsAndBuildResetsTheBuilder) {
  const MeshRef part = shapes::Box();
  MeshBuilder builder;
  builder.Append(*part, Place(glm::vec3(0, 5, 0)), glm::vec4(0.5f, 1.0f, 1.0f, 1.0f));
  const MeshRef first = builder.Build("First");
  EXPECT_EQ(first->vertices.size(), part->vertices.size());
  EXPECT_FLOAT_EQ(first->vertices[0].color.r, 0.5f);
  EXPECT_NEAR(first->bounds.min.y, 4.5f, 1e-5f);
  EXPECT_EQ(builder.VertexCount(), 0u);
}

TEST(ShapesTest, CarAndCharacterPartsFitTheirLooks) {
  shapes::CarLook look;
  for (bool extras : {false, true}) {
    look.checker = look.spoiler = extras;
    const MeshRef body = shapes::CarBody(look);
    ExpectWindingMatchesNormals(*body);
    EXPECT_NEAR(body->bounds.max.y, look.size.y, 0.01f);  // the roof
    EXPECT_NEAR(body->bounds.max.x, look.size.x * 0.5f, 0.12f);
    EXPECT_LE(std::max(body->bounds.max.z, -body->bounds.min.z),
              look.size.z * 0.5f + 0.12f);  // bumpers stand out a little
    EXPECT_GT(body->bounds.min.y, 0.0f);    // the wheels, not the body, touch the ground
  }
  const MeshRef lights = shapes::CarLights(look);
  ExpectWindingMatchesNormals(*lights);
  EXPECT_NEAR(lights->bounds.max.y, look.size.y + 0.2f, 0.01f);  // the roof sign on top
  look.roofSign = false;
  EXPECT_LT(shapes::CarLights(look)->bounds.max.y, look.size.y * 0.7f);
  std::vector<glm::vec3> wheels = shapes::CarWheelPositions(look);
  ASSERT_EQ(wheels.size(), 4u);
  for (const glm::vec3& w : wheels) EXPECT_FLOAT_EQ(w.y, look.wheelRadius);
  look.wheelBase = 2.8f;
  look.track = 1.5f;
  wheels = shapes::CarWheelPositions(look);
  EXPECT_FLOAT_EQ(wheels[0].z - wheels[2].z, 2.8f);
  EXPECT_FLOAT_EQ(wheels[1].x - wheels[0].x, 1.5f);
  const MeshRef door = shapes::CarDoor(look);
  ExpectWindingMatchesNormals(*door);
  EXPECT_LE(door->bounds.max.z, 1e-4f);  // extends backwards from its hinge
  ExpectWindingMatchesNormals(*shapes::Wheel(0.34f, 0.24f));

  const shapes::CharacterParts person = shapes::Character(shapes::CharacterLook{});
  EXPECT_NEAR(person.body->bounds.max.y, 1.8f, 0.05f);
  EXPECT_LT(person.arm->bounds.max.y, 0.01f);                             // hangs from the shoulder
  EXPECT_NEAR(person.hipLeft.y + person.leg->bounds.min.y, 0.0f, 0.01f);  // feet on the ground
}

TEST(ShapesTest, BuildingWallsTileTheFacadeOnceABayAndAFloor) {
  shapes::BuildingLook look;
  look.size = glm::vec3(6.0f, 9.0f, 12.0f);  // 2 bays by 4 along the sides, 3 floors
  const MeshRef building = shapes::Building(look);
  ExpectWindingMatchesNormals(*building);
  int wallVertices = 0;
  for (const Vertex& v : building->vertices) {
    // Wall vertices lie on the walls' planes; base and roof stand a little proud of them.
    const bool wall = (std::fabs(std::fabs(v.position.x) - 3.0f) < 1e-4f && std::fabs(v.normal.x) > 0.5f) ||
                      (std::fabs(std::fabs(v.position.z) - 6.0f) < 1e-4f && std::fabs(v.normal.z) > 0.5f);
    if (!wall) {
      EXPECT_EQ(v.uv, glm::vec2(0.0f));
      continue;
    }
    ++wallVertices;
    const bool facesZ = std::fabs(v.normal.z) > 0.5f;
    EXPECT_LE(v.uv.x, facesZ ? 2.0f : 4.0f);
    EXPECT_LE(v.uv.y, 3.0f);
    // Walls face out of the building.
    EXPECT_GT(glm::dot(v.normal, glm::vec3(v.position.x, 0.0f, v.position.z)), 0.0f);
  }
  EXPECT_EQ(wallVertices, 16);  // four quads; base and roof sit on the plain texel
  const ImageRgba facade = shapes::FacadeTexture();
  EXPECT_EQ(facade.At(0, 0), glm::u8vec4(255));
  EXPECT_NE(facade.At(facade.width / 2, facade.height / 2), glm::u8vec4(255));
}

}  // namespace
}  // namespace engine
