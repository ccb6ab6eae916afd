#pragma once
// The city's pictures, painted in code: the façade atlas and the paving of the sidewalks.
//
// The façade atlas is one bay wide and holds a row per kind of floor, every row as wide as the
// picture: a wall repeats its row across the bays (u) and takes exactly the row's height (v),
// so all façades of a part of the city draw with one texture in one call. An upper-floor row is
// kFloorsPerRow floors high, so that a wall needs one quad for that many floors; these rows are
// pale, for the building's colour to tint them. Ground-floor rows are one floor high and carry
// their own colours. Where the alpha is 0 there is glass (the windows a night lighting can
// light).
#include <glm/glm.hpp>

#include "engine/render/image/Image.h"

namespace engine {
class World;
}

namespace game {

enum class FacadeRow {
  // Upper floors, tinted by the wall colour.
  Brick,
  Render,
  Glass,
  Stone,
  Ribbon,
  // Ground floors, in their own colours.
  ShopRed,
  ShopGreen,
  ShopBlue,
  Lobby,
  Doorway,
};
inline constexpr int kFacadeRows = 10;

inline constexpr const char* kFacadeSprite = "city/facades";
inline constexpr const char* kPavingSprite = "city/paving";

inline constexpr int kFloorsPerRow = 4;
bool IsGroundFloor(FacadeRow row);
// A texel of plain white, for faces drawn with the façades that take only their own colour.
glm::vec2 FacadePlainUv();

// The v range (top, bottom) of `floors` floors of a row, from the row's top (1 to
// kFloorsPerRow for upper floors, 1 for ground floors), inset so that filtering never reads
// the next row.
glm::vec2 FacadeRowV(FacadeRow row, int floors = 1);

engine::ImageRgba PaintFacadeAtlas();
engine::ImageRgba PaintPaving();

// Stores the recipes of the city's pictures; they are painted when first drawn (never
// headless).
void RegisterCityTextures(engine::World& world);

}  // namespace game
