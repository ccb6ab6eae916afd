#include "game/city/CityScene.h"

#include <cmath>
#include <map>

#include "engine/core/World.h"
#include "engine/physics/Colliders.h"
#include "engine/render/mesh/MeshBuilder.h"
#include "engine/render/mesh/Shapes.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/SpriteLibrary.h"

namespace game {

namespace {

engine::Object& Child(engine::Scene& scene, engine::Object& parent, const std::string& name) {
  engine::Object& child = scene.CreateObject(name);
  child.SetParent(&parent);
  return child;
}

void Draw(engine::Object& object, engine::MeshRef mesh) {
  object.AddComponent<engine::MeshRenderer>(std::move(mesh), engine::Material{});
}

// Sidewalk blocks: the rounded outline as a top face and kerb sides.
engine::MeshRef SlabMesh(const std::vector<CitySlab>& slabs) {
  engine::MeshData mesh;
  mesh.name = "Blocks";
  const glm::vec4 kerbColor(0.52f, 0.52f, 0.50f, 1.0f);
  for (const CitySlab& slab : slabs) {
    const std::vector<glm::vec2> outline = slab.Outline();
    const auto top = static_cast<std::uint32_t>(mesh.vertices.size());
    for (const glm::vec2& p : outline) {
      mesh.vertices.push_back({{p.x, slab.height, p.y}, {0.0f, 1.0f, 0.0f}, glm::vec4(slab.color, 1.0f), p * 0.25f});
    }
    for (std::uint32_t i = 1; i + 1 < outline.size(); ++i) {
      // Counter-clockwise seen from above in x-z is clockwise for +y up; wind to face up.
      mesh.indices.insert(mesh.indices.end(), {top, top + i + 1, top + i});
    }
    for (std::size_t i = 0; i < outline.size(); ++i) {
      const glm::vec2 a = outline[i];
      const glm::vec2 b = outline[(i + 1) % outline.size()];
      const glm::vec2 edge = glm::normalize(b - a);
      const glm::vec3 normal(edge.y, 0.0f, -edge.x);
      const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
      for (const glm::vec3& p : {glm::vec3(a.x, slab.height, a.y), glm::vec3(b.x, slab.height, b.y),
                                 glm::vec3(b.x, 0.0f, b.y), glm::vec3(a.x, 0.0f, a.y)}) {
        mesh.vertices.push_back({p, normal, kerbColor, glm::vec2(0.0f)});
      }
      mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
  }
  for (const engine::Vertex& v : mesh.vertices) mesh.bounds.Extend(v.position);
  return std::make_shared<const engine::MeshData>(std::move(mesh));
}

glm::vec4 Rgba(glm::vec3 color) { return glm::vec4(color, 1.0f); }

// The drawing chunk of a point: the quarter of the block it stands on, as (block * 4 +
// quarter, 0); off the blocks, an 80 m square (x, z) keyed apart from those.
std::pair<int, int> ChunkOf(const std::vector<CitySlab>& slabs, glm::vec3 point) {
  const glm::vec2 at(point.x, point.z);
  for (std::size_t i = 0; i < slabs.size(); ++i) {
    const CitySlab& slab = slabs[i];
    if (at.x < slab.min.x || at.y < slab.min.y || at.x > slab.max.x || at.y > slab.max.y) continue;
    const glm::vec2 middle = (slab.min + slab.max) * 0.5f;
    const int quarter = (at.x < middle.x ? 0 : 1) + (at.y < middle.y ? 0 : 2);
    return {static_cast<int>(i) * 4 + quarter, 0};
  }
  return {static_cast<int>(std::floor(at.x / 80.0f)), 1000000 + static_cast<int>(std::floor(at.y / 80.0f))};
}

// One window per 4 m across and per 3 m floor, from a repeating picture: white wall (the vertex
// colour tints it) round a dark pane.
constexpr const char* kWindowsSprite = "CityWindows";
constexpr float kWindowSpacing = 4.0f;
constexpr float kFloorHeight = 3.0f;

engine::ImageRgba WindowPicture() {
  constexpr int kSize = 32;
  engine::ImageRgba image(kSize, kSize, glm::u8vec4(255));
  for (int y = 7; y < 25; ++y) {
    for (int x = 8; x < 24; ++x) image.Set(x, y, y < 11 ? glm::u8vec4(120, 150, 175, 255) : glm::u8vec4(70, 95, 125, 255));
  }
  return image;
}

// A building as a box of four textured walls and a plain roof (12 triangles, however tall).
void AddBuilding(engine::MeshData& mesh, const CityBox& box) {
  const glm::quat yaw = glm::angleAxis(box.yaw, glm::vec3(0, 1, 0));
  const glm::vec3 h = box.halfExtents;
  const glm::vec4 color = Rgba(box.color);
  auto face = [&](glm::vec3 normal, glm::vec3 right, float width, float height) {
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    const glm::vec3 centre = box.center + yaw * (normal * glm::abs(glm::dot(normal, h)));
    const glm::vec3 r = yaw * right * (width * 0.5f);
    const glm::vec3 u = up * (height * 0.5f);
    const glm::vec2 uv(std::max(1.0f, std::round(width / kWindowSpacing)), std::max(1.0f, std::round(height / kFloorHeight)));
    const glm::vec3 n = yaw * normal;
    mesh.vertices.push_back({centre - r - u, n, color, {0.0f, uv.y}});
    mesh.vertices.push_back({centre + r - u, n, color, {uv.x, uv.y}});
    mesh.vertices.push_back({centre + r + u, n, color, {uv.x, 0.0f}});
    mesh.vertices.push_back({centre - r + u, n, color, {0.0f, 0.0f}});
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  };
  // cross(right, up) is the outward normal, the winding the renderer takes for a front face.
  face({0, 0, 1}, {1, 0, 0}, h.x * 2.0f, h.y * 2.0f);
  face({0, 0, -1}, {-1, 0, 0}, h.x * 2.0f, h.y * 2.0f);
  face({1, 0, 0}, {0, 0, -1}, h.z * 2.0f, h.y * 2.0f);
  face({-1, 0, 0}, {0, 0, 1}, h.z * 2.0f, h.y * 2.0f);
  const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
  const glm::vec4 roof = Rgba(box.color * 0.7f);
  for (const glm::vec2& corner : {glm::vec2(-1, -1), glm::vec2(-1, 1), glm::vec2(1, 1), glm::vec2(1, -1)}) {
    const glm::vec3 p = box.center + yaw * glm::vec3(corner.x * h.x, h.y, corner.y * h.z);
    mesh.vertices.push_back({p, {0.0f, 1.0f, 0.0f}, roof, {0.05f, 0.05f}});
  }
  mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace

engine::Object& BuildCityObjects(engine::Scene& scene, const CityLayout& layout) {
  engine::Object& city = scene.CreateObject("City");

  engine::Object& ground = Child(scene, city, "Ground");
  ground.AddComponent<engine::MeshCollider>(layout.GroundMesh());
  const glm::vec2 size = layout.BoundsMax() - layout.BoundsMin() + glm::vec2(100.0f);
  const glm::vec2 centre = (layout.BoundsMax() + layout.BoundsMin()) * 0.5f;
  {
    engine::MeshBuilder builder;
    builder.Plane(engine::Place({centre.x, 0.0f, centre.y}), size, Rgba(layout.GroundColor()), size / 4.0f);
    for (const CityPatch& patch : layout.Patches()) {
      builder.Plane(
          engine::Place({patch.center.x, 0.02f, patch.center.y}, glm::angleAxis(patch.yaw, glm::vec3(0, 1, 0))),
          patch.halfSize * 2.0f, Rgba(patch.color));
    }
    Draw(ground, builder.Build("Roads"));
  }

  // One mesh per block, so that a camera draws only the blocks it can see.
  engine::Object& blocks = Child(scene, city, "Blocks");
  blocks.AddComponent<engine::MeshCollider>(layout.BlockMesh());
  const std::vector<CitySlab>& slabs = layout.Slabs();
  for (std::size_t i = 0; i < slabs.size(); ++i) {
    Draw(Child(scene, blocks, "Block " + std::to_string(i)), SlabMesh({slabs[i]}));
  }

  // Buildings, walls and trees: colliders in one mesh, drawn in chunks, a quarter of a block
  // each (elsewhere squares of 80 m), so that cameras leave out what they cannot see and draw
  // what they see roughly near to far.
  engine::Object& buildings = Child(scene, city, "Buildings");
  buildings.AddComponent<engine::MeshCollider>(layout.BuildingMesh());
  engine::SpriteLibrary& sprites = city.GetWorld().GetSystem<engine::SpriteLibrary>();
  if (sprites.Find(kWindowsSprite) == nullptr) sprites.Set(kWindowsSprite, WindowPicture(), false);
  std::map<std::pair<int, int>, engine::MeshBuilder> chunks;
  std::map<std::pair<int, int>, engine::MeshData> facades;
  for (const CityBox& box : layout.Boxes()) {
    const std::pair<int, int> key = ChunkOf(slabs, box.center);
    engine::MeshBuilder& builder = chunks[key];
    const glm::vec3 full = box.halfExtents * 2.0f;
    const glm::quat yaw = glm::angleAxis(box.yaw, glm::vec3(0, 1, 0));
    switch (box.kind) {
      case CityBox::Kind::Building:
        AddBuilding(facades[key], box);
        break;
      case CityBox::Kind::Post:
        break;
      case CityBox::Kind::TreeCrown:
        builder.BevelledBox(engine::Place(box.center, yaw), full, 0.6f, Rgba(box.color));
        break;
      case CityBox::Kind::Park:
      case CityBox::Kind::TreeTrunk:
      case CityBox::Kind::Wall:
        builder.Box(engine::Place(box.center, yaw), full, Rgba(box.color));
        break;
    }
  }
  for (auto& [key, builder] : chunks) {
    const std::string name = "Chunk " + std::to_string(key.first) + "," + std::to_string(key.second);
    if (builder.VertexCount() > 0) Draw(Child(scene, buildings, name), builder.Build(name));
  }
  for (auto& [key, facade] : facades) {
    engine::Object& chunk =
        Child(scene, buildings, "Facades " + std::to_string(key.first) + "," + std::to_string(key.second));
    facade.name = chunk.name;
    for (const engine::Vertex& v : facade.vertices) facade.bounds.Extend(v.position);
    chunk.AddComponent<engine::MeshRenderer>(std::make_shared<const engine::MeshData>(std::move(facade)),
                                             engine::Material{glm::vec4(1.0f), kWindowsSprite});
  }
  return city;
}

}  // namespace game
