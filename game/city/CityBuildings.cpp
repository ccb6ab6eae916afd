/*
 * Turns a building's box into geometry: textured walls written straight into the façade mesh, then
 * a roof and its details through the mesh builders. Style, shops, roof and plant come from a
 * random generator seeded by the box's position, so the same box gives the same building on every
 * call. The draws form one sequence, and adding, removing or reordering one changes whatever is
 * drawn after it. AddBuilding does the walls side by side, then makes either a hipped roof and
 * stops, or a flat roof with plant on it.
 */
#include "game/city/CityBuildings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Random.h"

namespace game {

namespace {

// The storey height aimed at; AddBuilding stretches or squeezes it so that whole floors fill the
// box.
constexpr float kFloor = 3.0f;
// Flat roofs: gravel, tar, pale membrane, planted.
const glm::vec4 kFlatRoofs[] = {{0.50f, 0.48f, 0.44f, 1.0f},
                                {0.27f, 0.27f, 0.29f, 1.0f},
                                {0.62f, 0.62f, 0.60f, 1.0f},
                                {0.40f, 0.39f, 0.37f, 1.0f},
                                {0.33f, 0.43f, 0.27f, 1.0f}};
const glm::vec4 kPlantColor{0.62f, 0.63f, 0.64f, 1.0f};
const glm::vec4 kTileRoof{0.62f, 0.30f, 0.22f, 1.0f};
const glm::vec4 kSlateRoof{0.30f, 0.32f, 0.36f, 1.0f};

// The seed uses the centre in tenths of a metre, so float noise far below that rarely matters.
// Height and size play no part in it. Going through a signed integer first gives negative
// coordinates a well-defined unsigned value.
engine::Random RandomOf(const CityBox& box) {
  const auto x = static_cast<std::uint64_t>(static_cast<std::int64_t>(std::lround(box.center.x * 10.0f)));
  const auto z = static_cast<std::uint64_t>(static_cast<std::int64_t>(std::lround(box.center.z * 10.0f)));
  return engine::Random(x * 73856093u ^ z * 19349663u ^ 0x5bd1e995u);
}

float BayWidth(FacadeRow style) {
  switch (style) {
    case FacadeRow::Brick: return 3.2f;
    case FacadeRow::Render: return 3.6f;
    case FacadeRow::Glass: return 2.6f;
    case FacadeRow::Stone: return 3.4f;
    default: return 4.0f;
  }
}

// The light that reaches a wall near the street: darker at its foot, full above 5 m.
float Occlusion(float heightAboveStreet) {
  // At the foot this gives 0.56, at 2.5 m about 0.85, and from 5 m upwards 1.
  return 0.56f + 0.44f * std::pow(std::clamp(heightAboveStreet / 5.0f, 0.0f, 1.0f), 0.6f);
}

glm::vec4 Shade(glm::vec4 color, float by) { return glm::vec4(glm::vec3(color) * by, color.a); }

}  // namespace

// Uses a generator of its own and takes one draw from it. Height picks the table and the draw
// picks the style: at 24 m a draw of 0.7 gives Glass, while at 12 m 0.7 gives Stone.
FacadeRow BuildingStyle(const CityBox& box) {
  engine::Random random = RandomOf(box);
  const float height = box.halfExtents.y * 2.0f;
  const float pick = random.Unit();
  if (height >= 36.0f) return pick < 0.6f ? FacadeRow::Glass : FacadeRow::Ribbon;
  if (height >= 21.0f)
    return pick < 0.3f   ? FacadeRow::Ribbon
           : pick < 0.6f ? FacadeRow::Brick
           : pick < 0.8f ? FacadeRow::Glass
                         : FacadeRow::Render;
  return pick < 0.35f ? FacadeRow::Brick : pick < 0.7f ? FacadeRow::Render : FacadeRow::Stone;
}

void AddBuilding(const BuildingMeshes& out, const CityBox& box, const CityLayout& layout) {
  engine::MeshData& facades = out.facades;
  engine::MeshBuilder& structure = out.structure;
  engine::MeshBuilder& details = out.details;
  engine::Random random = RandomOf(box);
  // This generator has the same seed as the one in BuildingStyle. Without the skip, the shops'
  // roll would be the very number that chose the style, and the two would be tied together.
  random.Next();  // the style's draw
  const FacadeRow style = BuildingStyle(box);
  const glm::quat yaw = glm::angleAxis(box.yaw, glm::vec3(0, 1, 0));
  const glm::vec3 h = box.halfExtents;
  const float base = box.center.y - h.y;
  const float top = box.center.y + h.y;
  // A box 10 m high gets 3 floors of 3.33 m. The minimum of one keeps the division below from
  // dividing by zero on very low boxes.
  const int floors = std::max(1, static_cast<int>(std::lround((top - base) / kFloor)));
  const float floorHeight = (top - base) / static_cast<float>(floors);
  // Towers of glass take a cool tint of their colour; the others the colour as it is.
  glm::vec4 wall(box.color, 1.0f);
  if (style == FacadeRow::Glass) wall = glm::vec4(glm::mix(box.color, glm::vec3(0.75f, 0.85f, 0.95f), 0.6f), 1.0f);

  // The style test comes first, so a glass building takes no draw here. Swapping the two operands
  // would change the later draws of such buildings.
  const bool shops = style != FacadeRow::Glass && random.Unit() < 0.6f;
  const bool pitched = floors <= 4 && style != FacadeRow::Glass && style != FacadeRow::Ribbon && random.Unit() < 0.55f;
  const glm::vec4 ledge = Shade(wall, 0.78f);

  struct Side {
    glm::vec3 normal, right;
    float width;
  };
  // For each side, right crossed with up gives the outward normal. Corners listed left to right
  // and then upwards therefore run counter-clockwise seen from outside, and a mirrored right
  // vector would turn the wall inside out.
  const std::array<Side, 4> sides{Side{{0, 0, 1}, {1, 0, 0}, h.x * 2.0f}, Side{{0, 0, -1}, {-1, 0, 0}, h.x * 2.0f},
                                  Side{{1, 0, 0}, {0, 0, -1}, h.z * 2.0f}, Side{{-1, 0, 0}, {0, 0, 1}, h.z * 2.0f}};
  for (const Side& side : sides) {
    const glm::vec3 n = yaw * side.normal;
    const glm::vec3 r = yaw * side.right;
    // The dot product picks the half extent that belongs to this side. The height stays at zero,
    // because base and top are added later as absolute heights.
    const glm::vec3 centre =
        glm::vec3(box.center.x, 0.0f, box.center.z) + yaw * (side.normal * glm::abs(glm::dot(side.normal, h)));
    // The texture repeats once per bay, so the count is rounded to avoid a cut window at the
    // corner: a brick wall of 20 m gets 6 bays of 3.33 m instead of 6.25.
    const float bays = std::max(1.0f, std::round(side.width / BayWidth(style)));
    FacadeRow ground = style == FacadeRow::Glass || style == FacadeRow::Ribbon ? FacadeRow::Lobby : FacadeRow::Doorway;
    if (shops) {
      // Drawn before the street test, so sides facing a yard use up a number as well. The shop
      // colour can differ from side to side.
      const int pick = random.Below(3);
      ground = pick == 0 ? FacadeRow::ShopRed : pick == 1 ? FacadeRow::ShopGreen : FacadeRow::ShopBlue;
    }
    // A side that looks onto a street (beyond the sidewalk in front of it lies road) shows its
    // floors; one that looks onto the yard behind is a plain wall in one quad.
    const glm::vec3 ahead = centre + n * (layout.Data().sidewalkWidth + 1.5f);
    const bool street = !layout.OnBlock({ahead.x, ahead.z});
    if (!street) {
      const glm::vec2 v = FacadeRowV(style, 1);
      // The x of the row's range belongs to the upper edge and y to the lower, as the corners
      // below show, so the first 12% from x is the top of the row.
      const glm::vec2 wallOnly(v.x, v.x + (v.y - v.x) * 0.12f);  // the band above the windows
      const glm::vec3 half = r * (side.width * 0.5f);
      const auto first = static_cast<std::uint32_t>(facades.vertices.size());
      for (const auto& [corner, uv] : {std::pair{-half + glm::vec3(0, base, 0), glm::vec2(0.0f, wallOnly.y)},
                                       std::pair{half + glm::vec3(0, base, 0), glm::vec2(bays, wallOnly.y)},
                                       std::pair{half + glm::vec3(0, top, 0), glm::vec2(bays, wallOnly.x)},
                                       std::pair{-half + glm::vec3(0, top, 0), glm::vec2(0.0f, wallOnly.x)}}) {
        const glm::vec3 p = centre + corner;
        facades.vertices.push_back({p, n, Shade(wall, Occlusion(p.y - base)), uv});
        facades.bounds.Extend(p);
      }
      facades.indices.insert(facades.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
      continue;
    }
    // The ground floor, then the floors above in quads of up to kFloorsPerRow floors.
    for (int floor = 0; floor < floors;) {
      const FacadeRow row = floor == 0 ? ground : style;
      const int count = floor == 0 ? 1 : std::min(kFloorsPerRow, floors - floor);
      const float y0 = base + floorHeight * static_cast<float>(floor);
      const float y1 = y0 + floorHeight * static_cast<float>(count);
      const glm::vec2 v = FacadeRowV(row, count);
      floor += count;
      // The ground floor's own colours stand untinted; floors above take the wall's colour.
      const glm::vec4 tint =
          IsGroundFloor(row) && row != FacadeRow::Lobby && row != FacadeRow::Doorway ? glm::vec4(1.0f) : wall;
      const glm::vec3 half = r * (side.width * 0.5f);
      const auto first = static_cast<std::uint32_t>(facades.vertices.size());
      auto vertex = [&](glm::vec3 p, glm::vec2 uv) {
        // Shading depends on height alone, so quads that meet at a height have equal light there.
        // With 3 m floors both sides of the first joint get about 0.88.
        facades.vertices.push_back({p, n, Shade(tint, Occlusion(p.y - base)), uv});
        facades.bounds.Extend(p);
      };
      vertex(centre - half + glm::vec3(0, y0, 0), {0.0f, v.y});
      vertex(centre + half + glm::vec3(0, y0, 0), {bays, v.y});
      vertex(centre + half + glm::vec3(0, y1, 0), {bays, v.x});
      vertex(centre - half + glm::vec3(0, y1, 0), {0.0f, v.x});
      facades.indices.insert(facades.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    // The ledge over the ground floor and, over some shops, an awning.
    const glm::quat facing = glm::angleAxis(std::atan2(n.x, n.z), glm::vec3(0, 1, 0));
    if (floors > 1) {
      // The box is 0.16 m deep and moved out by half of that, which puts its back on the wall.
      details.Box(engine::Place(centre + glm::vec3(0, base + floorHeight, 0) + n * 0.08f, facing),
                  {side.width + 0.2f, 0.22f, 0.16f}, ledge);
    }
    if (shops && random.Unit() < 0.45f) {
      const glm::vec4 cloth = ground == FacadeRow::ShopRed     ? glm::vec4(0.78f, 0.22f, 0.18f, 1.0f)
                              : ground == FacadeRow::ShopGreen ? glm::vec4(0.22f, 0.52f, 0.32f, 1.0f)
                                                               : glm::vec4(0.22f, 0.36f, 0.66f, 1.0f);
      // The tilt acts in the awning's own frame before it is turned to face the street, and lowers
      // the outer edge. The reverse order would tilt it about the world's x axis.
      const glm::quat tilt = facing * glm::angleAxis(glm::radians(22.0f), glm::vec3(1, 0, 0));
      details.Box(engine::Place(centre + glm::vec3(0, base + floorHeight * 0.86f, 0) + n * 0.55f, tilt),
                  {side.width * 0.92f, 0.06f, 1.15f}, cloth);
    }
  }

  const glm::vec3 roofCentre(box.center.x, top, box.center.z);
  if (pitched) {
    // A hipped roof with its ridge along the longer side, a little over the walls.
    const bool alongZ = h.z >= h.x;
    const float across = (alongZ ? h.x : h.z) + 0.35f;
    const float along = (alongZ ? h.z : h.x) + 0.35f;
    const float rise = std::min(across * 0.75f, 3.5f);
    // As along is the longer half, this equals across. A house of 10 by 16 m has across 5.35 and
    // along 8.35, so its ridge runs from -3 to 3 with a rise of 3.5. On a square house the ridge
    // shrinks to a point.
    const float hip = std::min(across, along);
    std::vector<engine::LoftRing> rings;
    // The eave has the two middle points as well, flat at height zero, so that both outlines have
    // four points to join one to one.
    const std::vector<glm::vec2> eave{{across, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {-across, 0.0f}};
    const std::vector<glm::vec2> ridge{{across, 0.0f}, {0.0f, rise}, {0.0f, rise}, {-across, 0.0f}};
    rings.push_back({-along, eave});
    rings.push_back({-along + hip, ridge});
    rings.push_back({along - hip, ridge});
    rings.push_back({along, eave});
    const glm::vec4 tiles = random.Unit() < 0.65f ? kTileRoof : kSlateRoof;
    // The rings are laid out along local z, so a house longer in x needs a quarter turn.
    const glm::quat turn = yaw * glm::angleAxis(alongZ ? 0.0f : glm::radians(90.0f), glm::vec3(0, 1, 0));
    structure.Loft(
        engine::Place(roofCentre, turn), rings, [&](int, int) { return tiles; }, Shade(tiles, 0.6f));
    return;
  }

  // A flat roof on a cornice that stands out a little from the walls.
  structure.Box(engine::Place(roofCentre - glm::vec3(0, 0.2f, 0), yaw), {h.x * 2.0f + 0.5f, 0.4f, h.z * 2.0f + 0.5f},
                ledge);
  // Rolls 0 to 8 wrap over the first four colours, so 0, 4 and 8 share the first one; a roll of 9
  // takes the last, planted one.
  const int roof = random.Below(10);
  // Lifted by 2 cm because a plane level with the cornice's top would flicker against it.
  structure.Plane(engine::Place(roofCentre + glm::vec3(0, 0.02f, 0), yaw), {h.x * 2.0f, h.z * 2.0f},
                  kFlatRoofs[roof < 9 ? roof % 4 : 4]);
  // Plant on the roof: a stair hut, air-conditioning boxes, on some a water tank or an aerial.
  const glm::vec2 room(std::max(h.x - 2.0f, 0.5f), std::max(h.z - 2.0f, 0.5f));
  auto spot = [&] {
    return roofCentre + yaw * glm::vec3(random.Range(-room.x, room.x), 0.0f, random.Range(-room.y, room.y));
  };
  if (floors > 3) {
    details.Box(engine::Place(spot() + glm::vec3(0, 1.3f, 0), yaw), {3.0f, 2.6f, 2.4f}, Shade(wall, 0.86f));
  }
  const int units = random.Below(3);
  for (int i = 0; i < units; ++i) {
    details.Box(engine::Place(spot() + glm::vec3(0, 0.55f, 0), yaw), {1.6f, 1.1f, 1.1f}, kPlantColor);
  }
  if ((style == FacadeRow::Brick || style == FacadeRow::Stone) && random.Unit() < 0.4f) {
    // The spot is kept because each call of the lambda draws a new one, and the three pieces have
    // to stand on each other: the base up to 1.5 m, the tank to 3.7 m and its cone to 4.3 m.
    const glm::vec3 tank = spot();
    details.Cylinder(engine::Place(tank + glm::vec3(0, 2.6f, 0)), 1.2f, 1.2f, 2.2f, 6,
                     glm::vec4(0.45f, 0.36f, 0.28f, 1.0f));
    details.Cylinder(engine::Place(tank + glm::vec3(0, 4.0f, 0)), 1.3f, 0.0f, 0.6f, 6,
                     glm::vec4(0.34f, 0.30f, 0.28f, 1.0f));
    details.Box(engine::Place(tank + glm::vec3(0, 0.75f, 0)), {1.8f, 1.5f, 1.8f}, glm::vec4(0.25f, 0.25f, 0.27f, 1.0f));
  }
  if (floors >= 10 && random.Unit() < 0.6f) {
    details.Box(engine::Place(spot() + glm::vec3(0, 3.0f, 0)), {0.15f, 6.0f, 0.15f},
                glm::vec4(0.3f, 0.3f, 0.32f, 1.0f));
  }
}

}  // namespace game
