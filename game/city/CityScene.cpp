#include "game/city/CityScene.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"
#include "engine/physics/Colliders.h"
#include "engine/render/mesh/MeshBuilder.h"
#include "engine/render/mesh/Shapes.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/RenderSystem.h"
#include "game/city/CarLooks.h"
#include "game/city/CityBuildings.h"
#include "game/city/CityTextures.h"
#include "game/city/PedestrianCrowd.h"
#include "game/city/TrafficManager.h"
#include "game/city/TrafficNetwork.h"

namespace game {

namespace {

// Beyond these distances (m) from every camera the small things are not drawn: well into the
// fog, which starts at 70 m, where they cover a few pixels each.
constexpr float kFurnitureReach = 130.0f;
constexpr float kDetailReach = 140.0f;
constexpr float kParkedReach = 200.0f;
constexpr float kKerbStone = 0.3f;  // the kerb's top, lighter than the paving
const glm::vec4 kKerbColor{0.70f, 0.70f, 0.68f, 1.0f};
const glm::vec4 kBayColor{0.30f, 0.31f, 0.33f, 1.0f};
const glm::vec4 kPaint{0.92f, 0.92f, 0.88f, 1.0f};
// A spot inside one flag of the paving picture, for faces that should look plain.
constexpr glm::vec2 kPlainPaving{0.0625f, 0.0625f};

glm::vec4 Rgba(glm::vec3 color) { return glm::vec4(color, 1.0f); }
glm::quat Yaw(float radians) { return glm::angleAxis(radians, glm::vec3(0, 1, 0)); }

engine::Object& Child(engine::Scene& scene, engine::Object& parent, const std::string& name) {
  engine::Object& child = scene.CreateObject(name);
  child.SetParent(&parent);
  return child;
}

engine::MeshRenderer& Draw(engine::Object& object, engine::MeshRef mesh, engine::Material material = {}) {
  return object.AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
}

bool NearAny(glm::vec2 p, const std::vector<glm::vec2>& spots, float radius) {
  return std::any_of(spots.begin(), spots.end(), [&](glm::vec2 spot) { return glm::distance(p, spot) < radius; });
}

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

// The outline of a slab shrunk by `inset`, with as many points as the slab's own.
std::vector<glm::vec2> Inset(const CitySlab& slab, float inset) {
  const CitySlab smaller{slab.min + glm::vec2(inset), slab.max - glm::vec2(inset), std::max(slab.radius - inset, 0.02f),
                         slab.height, slab.color};
  return smaller.Outline();
}

// A block: its paved top in rings (the kerb stone, the sidewalk, the strip along the buildings
// that the light reaches less), the kerb all round, and its parking bays.
engine::MeshRef SlabMesh(const CitySlab& slab, float sidewalk, const std::vector<const CityParkingBay*>& bays) {
  engine::MeshData mesh;
  mesh.name = "Block";
  const glm::vec4 paving = Rgba(slab.color);
  const std::vector<float> insets{0.0f, kKerbStone, kKerbStone + 0.01f, sidewalk - 0.9f, sidewalk};
  const std::vector<glm::vec4> colors{kKerbColor, kKerbColor, paving, paving,
                                      paving * glm::vec4(0.7f, 0.7f, 0.7f, 1.0f)};
  std::vector<std::uint32_t> rings;
  std::size_t count = 0;
  for (std::size_t r = 0; r < insets.size(); ++r) {
    const std::vector<glm::vec2> ring = Inset(slab, insets[r]);
    count = ring.size();
    rings.push_back(static_cast<std::uint32_t>(mesh.vertices.size()));
    for (const glm::vec2& p : ring) {
      mesh.vertices.push_back({{p.x, slab.height, p.y}, {0.0f, 1.0f, 0.0f}, colors[r], p * 0.5f});
    }
  }
  const auto n = static_cast<std::uint32_t>(count);
  for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
    for (std::uint32_t i = 0; i < n; ++i) {
      const std::uint32_t a = rings[r] + i, b = rings[r] + (i + 1) % n;
      const std::uint32_t c = rings[r + 1] + (i + 1) % n, d = rings[r + 1] + i;
      // Counter-clockwise seen from above in x-z is clockwise for +y up; wind to face up.
      mesh.indices.insert(mesh.indices.end(), {a, c, b, a, d, c});
    }
  }
  const std::uint32_t inner = rings.back();
  for (std::uint32_t i = 1; i + 1 < n; ++i) mesh.indices.insert(mesh.indices.end(), {inner, inner + i + 1, inner + i});
  const std::vector<glm::vec2> outline = slab.Outline();
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const glm::vec2 a = outline[i];
    const glm::vec2 b = outline[(i + 1) % outline.size()];
    const glm::vec2 edge = glm::normalize(b - a);
    const glm::vec3 normal(edge.y, 0.0f, -edge.x);
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    for (const glm::vec3& p : {glm::vec3(a.x, slab.height, a.y), glm::vec3(b.x, slab.height, b.y),
                               glm::vec3(b.x, 0.0f, b.y), glm::vec3(a.x, 0.0f, a.y)}) {
      mesh.vertices.push_back(
          {p, normal, kKerbColor * glm::vec4(glm::vec3(p.y > 0.0f ? 0.92f : 0.7f), 1.0f), kPlainPaving});
    }
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  // Bays: asphalt let into the paving, with white lines between the bays.
  for (const CityParkingBay* bay : bays) {
    const glm::vec2 along(std::sin(bay->heading), std::cos(bay->heading));
    const glm::vec2 across(along.y, -along.x);
    auto quad = [&](glm::vec2 centre, glm::vec2 half, float lift, glm::vec4 color) {
      const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
      for (const glm::vec2& corner : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
        const glm::vec2 p = centre + across * (corner.x * half.x) + along * (corner.y * half.y);
        mesh.vertices.push_back({{p.x, slab.height + lift, p.y}, {0.0f, 1.0f, 0.0f}, color, kPlainPaving});
      }
      // Wound to face up whichever way the bay runs.
      const bool flip = across.x * along.y - across.y * along.x > 0.0f;
      if (flip) {
        mesh.indices.insert(mesh.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
      } else {
        mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
      }
    };
    quad(bay->center, bay->halfSize, 0.008f, kBayColor);
    for (float end : {-1.0f, 1.0f})
      quad(bay->center + along * (end * (bay->halfSize.y - 0.06f)), {bay->halfSize.x, 0.06f}, 0.012f, kPaint);
  }
  for (const engine::Vertex& v : mesh.vertices) mesh.bounds.Extend(v.position);
  return std::make_shared<const engine::MeshData>(std::move(mesh));
}

// An arrow painted on a lane, pointing along +y of its own space, for each way the lane goes.
void AddArrow(engine::MeshBuilder& builder, glm::vec2 at, float heading, bool straight, bool left, bool right) {
  // The arrow lies flat on the road: its own x (right) and y (ahead) map to the road's plane.
  const glm::vec2 ahead(std::sin(heading), std::cos(heading));
  const glm::vec2 side(ahead.y, -ahead.x);
  const glm::mat4 flat(glm::vec4(side.x, 0.0f, side.y, 0.0f), glm::vec4(ahead.x, 0.0f, ahead.y, 0.0f),
                       glm::vec4(0.0f, 1.0f, 0.0f, 0.0f), glm::vec4(at.x, 0.021f, at.y, 1.0f));
  const std::vector<glm::vec4> paint{kPaint};
  auto shape = [&](std::initializer_list<glm::vec2> points) {
    builder.Face(flat, std::vector<glm::vec2>(points), paint);
  };
  shape({{-0.15f, -1.6f}, {0.15f, -1.6f}, {0.15f, 0.3f}, {-0.15f, 0.3f}});
  if (straight) {
    shape({{-0.15f, 0.3f}, {0.15f, 0.3f}, {0.15f, 1.2f}, {-0.15f, 1.2f}});
    shape({{-0.45f, 1.2f}, {0.45f, 1.2f}, {0.0f, 2.2f}});
  }
  for (float turn : {left ? -1.0f : 0.0f, right ? 1.0f : 0.0f}) {
    if (turn == 0.0f) continue;
    // Bend off the shaft sideways, the head pointing that way.
    auto mirrored = [turn](float x, float y) { return glm::vec2(x * turn, y); };
    if (turn > 0.0f) {
      shape({mirrored(0.15f, 0.0f), mirrored(0.9f, 0.0f), mirrored(0.9f, 0.3f), mirrored(0.15f, 0.3f)});
      shape({mirrored(0.9f, -0.3f), mirrored(1.6f, 0.15f), mirrored(0.9f, 0.6f)});
    } else {
      shape({mirrored(0.15f, 0.3f), mirrored(0.9f, 0.3f), mirrored(0.9f, 0.0f), mirrored(0.15f, 0.0f)});
      shape({mirrored(0.9f, 0.6f), mirrored(1.6f, 0.15f), mirrored(0.9f, -0.3f)});
    }
  }
}

// Flat things over the whole city (the paint on the roads, the blocks' paving) are drawn in
// squares of this size (m), so that cameras leave out the squares they cannot see, at one draw
// each.
constexpr float kGroundCell = 300.0f;

std::pair<int, int> GroundCellOf(glm::vec2 p) {
  return {static_cast<int>(std::floor(p.x / kGroundCell)), static_cast<int>(std::floor(p.y / kGroundCell))};
}

// The ground under everything, and the paint on the roads in squares.
void AddRoads(const CityLayout& layout, std::vector<engine::MeshRef>& out) {
  engine::MeshBuilder ground;
  const glm::vec2 size = layout.BoundsMax() - layout.BoundsMin() + glm::vec2(100.0f);
  const glm::vec2 centre = (layout.BoundsMax() + layout.BoundsMin()) * 0.5f;
  ground.Plane(engine::Place({centre.x, 0.0f, centre.y}), size, Rgba(layout.GroundColor()), size / 4.0f);
  out.push_back(ground.Build("Ground"));
  std::map<std::pair<int, int>, engine::MeshBuilder> paint;
  for (const CityPatch& patch : layout.Patches()) {
    const float lift = patch.kind == CityPatch::Kind::Gutter ? 0.012f : 0.02f;
    paint[GroundCellOf(patch.center)].Plane(engine::Place({patch.center.x, lift, patch.center.y}, Yaw(patch.yaw)),
                                            patch.halfSize * 2.0f, Rgba(patch.color));
  }
  // An arrow in every lane some way before its stop line, for the turns the lane may take.
  const TrafficNetwork network(layout, glm::vec2(0.95f, 2.3f));
  for (int lane : network.Lanes()) {
    const TrafficPath& path = network.Path(lane);
    if (path.length < 30.0f) continue;
    bool straight = false, left = false, right = false;
    for (int next : path.next) {
      const TrafficPath::Turn turn = network.Path(next).turn;
      straight = straight || turn == TrafficPath::Turn::Straight;
      left = left || turn == TrafficPath::Turn::Left;
      right = right || turn == TrafficPath::Turn::Right;
    }
    const glm::vec2 at = path.PointAt(path.length - 9.0f);
    const glm::vec2 direction = path.DirectionAt(path.length);
    AddArrow(paint[GroundCellOf(at)], at, std::atan2(direction.x, direction.y), straight, left, right);
  }
  for (auto& [cell, builder] : paint) out.push_back(builder.Build("Markings"));
}

struct ChunkMeshes {
  std::string name;
  engine::MeshRef facades;  // textured: the walls, and with the atlas's plain texel roofs, park trees, walls
  engine::MeshRef details;  // the buildings' small parts, drawn near by only
};

// Copies of one piece of furniture all over the city, drawn instanced.
struct Furniture {
  engine::MeshRef mesh;
  float emission = 0.0f;
  std::vector<engine::MeshInstance> placements;
};

// Everything of the city that is the same in every scene built from it.
struct CityMeshes {
  std::vector<engine::MeshRef> roads;   // the ground, then the markings by square
  std::vector<engine::MeshRef> blocks;  // by square
  std::vector<ChunkMeshes> chunks;
  std::vector<Furniture> furniture;
};

CityMeshes BuildMeshes(const CityLayout& layout, const CityDressing& dressing) {
  CityMeshes meshes;
  AddRoads(layout, meshes.roads);
  const std::vector<CitySlab>& slabs = layout.Slabs();
  std::map<std::pair<int, int>, engine::MeshBuilder> blocks;
  for (const CitySlab& slab : slabs) {
    std::vector<const CityParkingBay*> bays;
    for (const CityParkingBay& bay : layout.ParkingBays()) {
      if (slab.Distance(bay.center) < 0.0f && !NearAny(bay.center, dressing.keepClear, dressing.keepClearRadius)) {
        bays.push_back(&bay);
      }
    }
    blocks[GroundCellOf((slab.min + slab.max) * 0.5f)].Append(*SlabMesh(slab, layout.Data().sidewalkWidth, bays),
                                                              glm::mat4(1.0f));
  }
  for (auto& [cell, builder] : blocks) meshes.blocks.push_back(builder.Build("Blocks"));

  struct Parts {
    engine::MeshBuilder structure, details;
    engine::MeshData facades;
  };
  std::map<std::pair<int, int>, Parts> chunks;
  for (const CityBox& box : layout.Boxes()) {
    Parts& parts = chunks[ChunkOf(slabs, box.center)];
    const glm::vec3 full = box.halfExtents * 2.0f;
    const glm::quat yaw = Yaw(box.yaw);
    switch (box.kind) {
      case CityBox::Kind::Building: AddBuilding({parts.facades, parts.structure, parts.details}, box, layout); break;
      case CityBox::Kind::TreeCrown:
        // Two boxes turned against each other read as a round crown at a quarter of a
        // bevelled box's corners.
        parts.structure.Box(engine::Place(box.center, yaw), full * glm::vec3(0.9f, 1.0f, 0.9f), Rgba(box.color));
        parts.structure.Box(engine::Place(box.center, yaw * Yaw(0.785f)), full * glm::vec3(0.9f, 0.75f, 0.9f),
                            Rgba(box.color * 0.92f));
        break;
      case CityBox::Kind::Park:
      case CityBox::Kind::TreeTrunk:
      case CityBox::Kind::Wall: parts.structure.Box(engine::Place(box.center, yaw), full, Rgba(box.color)); break;
      case CityBox::Kind::Post: break;
    }
  }
  for (auto& [key, parts] : chunks) {
    ChunkMeshes chunk;
    chunk.name = std::to_string(key.first) + "," + std::to_string(key.second);
    if (parts.details.VertexCount() > 0) chunk.details = parts.details.Build("Details " + chunk.name);
    // The plain parts join the textured walls on the atlas's white texel: one draw for both.
    const engine::MeshRef plain = parts.structure.Build("Plain");
    const auto first = static_cast<std::uint32_t>(parts.facades.vertices.size());
    for (engine::Vertex v : plain->vertices) {
      v.uv = FacadePlainUv();
      parts.facades.vertices.push_back(v);
    }
    for (std::uint32_t index : plain->indices) parts.facades.indices.push_back(first + index);
    parts.facades.bounds.Extend(plain->bounds);
    if (!parts.facades.vertices.empty()) {
      parts.facades.name = "Facades " + chunk.name;
      chunk.facades = std::make_shared<const engine::MeshData>(std::move(parts.facades));
    }
    meshes.chunks.push_back(std::move(chunk));
  }

  const engine::shapes::LampParts lamp = engine::shapes::StreetLampParts();
  std::map<CityProp::Kind, std::size_t> kinds;
  auto furniture = [&](engine::MeshRef mesh, float emission = 0.0f) {
    meshes.furniture.push_back({std::move(mesh), emission, {}});
    return meshes.furniture.size() - 1;
  };
  kinds[CityProp::Kind::Lamp] = furniture(lamp.post);
  const std::size_t glass = furniture(lamp.glass, 1.0f);
  kinds[CityProp::Kind::Tree] = furniture(engine::shapes::BroadTree());
  kinds[CityProp::Kind::Bench] = furniture(engine::shapes::Bench());
  kinds[CityProp::Kind::Bin] = furniture(engine::shapes::Bin());
  for (const CityProp& prop : layout.Props()) {
    if (NearAny({prop.position.x, prop.position.z}, dressing.keepClear, dressing.keepClearRadius)) continue;
    const engine::MeshInstance at{engine::Place(prop.position, Yaw(prop.yaw)), glm::vec4(1.0f)};
    meshes.furniture[kinds[prop.kind]].placements.push_back(at);
    if (prop.kind == CityProp::Kind::Lamp) meshes.furniture[glass].placements.push_back(at);
  }
  std::map<float, std::size_t> lights;
  for (const CitySignal& signal : layout.Signals()) {
    auto [it, added] = lights.try_emplace(signal.reach, 0);
    if (added) it->second = furniture(engine::shapes::TrafficLight(signal.reach));
    const glm::vec3 at(signal.pole.x, layout.Data().kerbHeight, signal.pole.y);
    meshes.furniture[it->second].placements.push_back({engine::Place(at, Yaw(signal.facing)), glm::vec4(1.0f)});
  }
  return meshes;
}

// Meshes already built, by layout and what was kept clear: every scene of a run builds the
// same city again.
std::shared_ptr<const CityMeshes> MeshesFor(const std::shared_ptr<const CityLayout>& layout,
                                            const CityDressing& dressing) {
  struct Entry {
    std::weak_ptr<const CityLayout> layout;
    std::vector<glm::vec2> keepClear;
    float radius;
    std::shared_ptr<const CityMeshes> meshes;
  };
  static std::mutex mutex;
  static std::vector<Entry> built;
  const std::lock_guard<std::mutex> lock(mutex);
  std::erase_if(built, [](const Entry& entry) { return entry.layout.expired(); });
  for (const Entry& entry : built) {
    if (entry.layout.lock() == layout && entry.keepClear == dressing.keepClear &&
        entry.radius == dressing.keepClearRadius) {
      return entry.meshes;
    }
  }
  auto meshes = std::make_shared<const CityMeshes>(BuildMeshes(*layout, dressing));
  built.push_back({layout, dressing.keepClear, dressing.keepClearRadius, meshes});
  return meshes;
}

// The parked cars: their colliders, and where they are drawn one instanced renderer for each
// look in use.
void AddParkedCars(engine::Scene& scene, engine::Object& city, const CityLayout& layout, const CityDressing& dressing,
                   bool drawn, engine::TriangleMesh& colliders) {
  if (dressing.cars.empty()) return;
  engine::Object& parked = Child(scene, city, "Parked Cars");
  // Near by, each model's whole car in two meshes (its paint, the rest); further off its stand-in
  // of a few boxes. Every paint is a tint, so the cars of a model draw together.
  struct Renderers {
    engine::MeshRenderer *paint = nullptr, *rest = nullptr, *far = nullptr;
  };
  std::map<std::size_t, Renderers> models;
  const float kerb = layout.Data().kerbHeight;
  for (const CityParkingBay& bay : layout.ParkingBays()) {
    if (!bay.occupied || NearAny(bay.center, dressing.keepClear, dressing.keepClearRadius)) continue;
    const std::size_t model = static_cast<std::size_t>(bay.model) % dressing.cars.size();
    Renderers& renderers = models[model];
    if (drawn && renderers.paint == nullptr) {
      const StandingCarMeshes car = StandingCarMeshesOf(dressing.cars[model]);
      engine::Object& holder = Child(scene, parked, dressing.cars[model].name);
      renderers.paint = &Draw(Child(scene, holder, "Paint"), car.paint);
      renderers.rest = &Draw(Child(scene, holder, "Rest"), car.rest);
      renderers.far = &Draw(Child(scene, holder, "Far"), engine::shapes::CarFar(PlainCarLook(dressing.cars[model])));
      for (engine::MeshRenderer* near : {renderers.paint, renderers.rest})
        near->drawDistance = TrafficManager::kDetailReach;
      renderers.far->drawBeyond = TrafficManager::kDetailReach;
      renderers.far->drawDistance = kParkedReach;
      for (engine::MeshRenderer* renderer : {renderers.paint, renderers.rest, renderers.far})
        renderer->instanced = true;
    }
    const glm::vec3 at(bay.center.x, kerb, bay.center.y);
    const glm::mat4 placement = engine::Place(at, Yaw(bay.heading));
    const glm::vec4 paint = PlainPaint(static_cast<std::size_t>(bay.paint));
    for (engine::MeshRenderer* renderer : {renderers.paint, renderers.rest, renderers.far}) {
      if (renderer != nullptr)
        renderer->instances.push_back({placement, renderer == renderers.rest ? glm::vec4(1.0f) : paint});
    }
    const engine::CarLook& body = dressing.cars[model].look;
    const float height = (body.bodyHalfExtents.y + body.cabinHalfExtents.y) * 2.0f;
    colliders.AddBox(at + glm::vec3(0.0f, 0.45f + height * 0.5f, 0.0f),
                     glm::vec3(body.bodyHalfExtents.x, height * 0.5f, body.bodyHalfExtents.z), Yaw(bay.heading));
  }
}

}  // namespace

engine::Object& BuildCityObjects(engine::Scene& scene, const std::shared_ptr<const CityLayout>& layout,
                                 const CityDressing& dressing) {
  const CityLayout& city = *layout;
  engine::Object& root = scene.CreateObject("City");
  // Headless runs draw nothing: they get the colliders and the people, and no meshes.
  const bool drawn = root.GetWorld().FindSystem<engine::RenderSystem>() != nullptr;
  std::shared_ptr<const CityMeshes> meshes;
  if (drawn) {
    RegisterCityTextures(root.GetWorld());
    meshes = MeshesFor(layout, dressing);
  }

  engine::Object& ground = Child(scene, root, "Ground");
  ground.AddComponent<engine::MeshCollider>(city.GroundMesh());
  engine::Object& blocks = Child(scene, root, "Blocks");
  blocks.AddComponent<engine::MeshCollider>(city.BlockMesh());
  if (meshes) {
    for (const engine::MeshRef& mesh : meshes->roads) Draw(Child(scene, ground, mesh->name), mesh);
    for (const engine::MeshRef& mesh : meshes->blocks) {
      Draw(Child(scene, blocks, mesh->name), mesh, engine::Material{glm::vec4(1.0f), kPavingSprite});
    }
  }

  engine::Object& buildings = Child(scene, root, "Buildings");
  engine::TriangleMesh colliders = city.BuildingMesh(dressing.keepClear, dressing.keepClearRadius);
  AddParkedCars(scene, root, city, dressing, drawn, colliders);
  buildings.AddComponent<engine::MeshCollider>(std::move(colliders));
  if (meshes) {
    for (const ChunkMeshes& chunk : meshes->chunks) {
      if (chunk.facades) {
        Draw(Child(scene, buildings, "Facades " + chunk.name), chunk.facades,
             engine::Material{glm::vec4(1.0f), kFacadeSprite, 1.0f});
      }
      if (chunk.details)
        Draw(Child(scene, buildings, "Details " + chunk.name), chunk.details).drawDistance = kDetailReach;
    }
    engine::Object& street = Child(scene, root, "Street Furniture");
    for (const Furniture& piece : meshes->furniture) {
      engine::MeshRenderer& renderer = Draw(Child(scene, street, piece.mesh->name), piece.mesh,
                                            engine::Material{glm::vec4(1.0f), "", piece.emission});
      renderer.instanced = true;
      renderer.instances = piece.placements;
      renderer.drawDistance = kFurnitureReach;
    }
  }
  Child(scene, root, "Pedestrians").AddComponent<PedestrianCrowd>(layout, city.Data().pedestrians);
  return root;
}

}  // namespace game
