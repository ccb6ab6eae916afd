#include "game/city/CityTextures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/image/SpriteRecipes.h"

namespace game {

namespace {

constexpr int kTileWidth = 128;
constexpr int kTileHeight = 96;  // one floor
constexpr int kPad = 4;          // rows above and below each row repeat its edge
constexpr int kUpperRows = 5;

int RowFloors(int row) { return row < kUpperRows ? kFloorsPerRow : 1; }
// Where a row starts in the picture (its first pixel below the padding).
int RowTop(int row) {
  int top = kPad;
  for (int r = 0; r < row; ++r) top += RowFloors(r) * kTileHeight + 2 * kPad;
  return top;
}
// Below the rows, a band of plain white for the faces drawn with the façades that have no
// picture of their own (roofs, cornices, walls).
const int kPlainTop = RowTop(kFacadeRows) - kPad;
constexpr int kPlainHeight = 8;
const int kAtlasHeight = kPlainTop + kPlainHeight;

using Rgb = glm::vec3;  // 0..255

// A repeatable hash of a pixel, 0..1.
float Noise(int x, int y, int salt) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(salt) * 2147483647u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// One tile of the atlas, drawn in its own pixels (x 0..127, y 0..95 from the top).
class Tile {
 public:
  Tile(engine::ImageRgba& image, int row) : image_(image), top_(RowTop(row)) {}

  void Set(int x, int y, Rgb color, bool glass = false) {
    if (x < 0 || y < 0 || x >= kTileWidth || y >= kTileHeight) return;
    const glm::vec3 c = glm::clamp(color, glm::vec3(0.0f), glm::vec3(255.0f));
    image_.Set(x, top_ + y, glm::u8vec4(c.r, c.g, c.b, glass ? 0 : 255));
  }
  void Fill(int x0, int y0, int x1, int y1, Rgb color, bool glass = false, float grain = 0.0f) {
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) Set(x, y, color * (1.0f - grain * Noise(x, y, top_)), glass);
    }
  }
  // Glass with the sky's reflection: lighter at the top, a pale streak across.
  void Glass(int x0, int y0, int x1, int y1, Rgb top, Rgb bottom) {
    for (int y = y0; y < y1; ++y) {
      const float t = y1 > y0 + 1 ? static_cast<float>(y - y0) / static_cast<float>(y1 - y0 - 1) : 0.0f;
      for (int x = x0; x < x1; ++x) {
        const float streak = std::abs(static_cast<float>((x - x0) - (y - y0)) * 0.7f - 10.0f) < 5.0f ? 18.0f : 0.0f;
        Set(x, y, glm::mix(top, bottom, t) + Rgb(streak), true);
      }
    }
  }
  // A window: frame, glass with a cross of glazing bars, a sill below and a lintel above.
  void Window(int x0, int y0, int x1, int y1, Rgb frame, bool bars) {
    Fill(x0 - 3, y0 - 5, x1 + 3, y0 - 1, frame * 0.86f);  // lintel
    Fill(x0, y0, x1, y1, frame);
    Glass(x0 + 3, y0 + 3, x1 - 3, y1 - 3, Rgb(96, 118, 142), Rgb(44, 58, 78));
    if (bars) {
      const int mx = (x0 + x1) / 2;
      const int my = y0 + (y1 - y0) * 2 / 5;
      Fill(mx - 1, y0 + 3, mx + 2, y1 - 3, frame);
      Fill(x0 + 3, my - 1, x1 - 3, my + 1, frame);
    }
    Fill(x0 - 4, y1, x1 + 4, y1 + 4, frame * 1.02f);      // sill
    Fill(x0 - 3, y1 + 4, x1 + 3, y1 + 6, frame * 0.62f);  // its shadow
  }
  // Blocks of lighter paint in a sign band, reading as lettering from the street.
  void Lettering(int x0, int x1, int y0, int y1, Rgb color) {
    for (int x = x0; x < x1; x += 7) {
      const int height = y1 - y0 - (Noise(x, y0, 7) < 0.3f ? 3 : 0);
      Fill(x, y1 - height, x + 5, y1, color);
    }
  }

 private:
  engine::ImageRgba& image_;
  int top_;
};

// Courses of blocks `width` by `height` texels with one-texel joints, every other course shifted
// by half a block; each block's shade varies by up to `vary`, each texel's by up to `grain`.
struct Masonry {
  int width, height;
  int joint, face;  // grey levels
  float vary, grain;
  int blockSalt, grainSalt;
};

void PaintMasonry(Tile t, const Masonry& m) {
  for (int y = 0; y < kTileHeight; ++y) {
    const int course = y / m.height;
    for (int x = 0; x < kTileWidth; ++x) {
      const int shifted = x + (course % 2) * (m.width / 2);
      const bool joint = y % m.height == m.height - 1 || shifted % m.width == m.width - 1;
      const float block = 1.0f - m.vary + m.vary * Noise(shifted / m.width, course, m.blockSalt);
      t.Set(x, y, joint ? Rgb(m.joint) : Rgb(m.face) * block * (1.0f - m.grain * Noise(x, y, m.grainSalt)));
    }
  }
}

void PaintBrick(Tile t) {
  PaintMasonry(t, {24, 8, 206, 255, 0.08f, 0.05f, 11, 3});
  t.Window(36, 22, 92, 78, Rgb(250, 248, 242), true);
}

void PaintRender(Tile t) {
  t.Fill(0, 0, kTileWidth, kTileHeight, Rgb(246), false, 0.04f);
  t.Window(42, 16, 86, 80, Rgb(252), true);
  for (int side : {0, 1}) {  // louvred shutters either side
    const int x0 = side == 0 ? 28 : 88;
    t.Fill(x0, 16, x0 + 12, 80, Rgb(168));
    for (int y = 18; y < 78; y += 4) t.Fill(x0 + 1, y, x0 + 11, y + 1, Rgb(132));
  }
  // A railing across the lower part of the window.
  t.Fill(38, 62, 90, 64, Rgb(70));
  for (int x = 40; x < 90; x += 6) t.Fill(x, 64, x + 2, 80, Rgb(70));
  t.Fill(36, 80, 92, 84, Rgb(226));  // the balcony slab's edge
}

void PaintGlass(Tile t) {
  t.Fill(0, 74, kTileWidth, kTileHeight, Rgb(182), false, 0.05f);  // spandrel
  t.Glass(0, 0, kTileWidth, 74, Rgb(120, 150, 172), Rgb(58, 84, 108));
  for (int x : {0, 64}) t.Fill(x, 0, x + 4, kTileHeight, Rgb(222));
  t.Fill(0, 70, kTileWidth, 74, Rgb(222));
  t.Fill(0, 0, kTileWidth, 2, Rgb(222));
}

void PaintStone(Tile t) {
  PaintMasonry(t, {40, 16, 196, 252, 0.1f, 0.06f, 23, 5});
  // An arched window with a keystone.
  const int x0 = 40, x1 = 88, top = 20, bottom = 80;
  const float cx = (x0 + x1) * 0.5f, radius = (x1 - x0) * 0.5f, springing = top + radius;
  for (int y = top - 4; y < bottom; ++y) {
    for (int x = x0 - 4; x < x1 + 4; ++x) {
      const float dy = static_cast<float>(y) - springing;
      const float d = dy < 0.0f ? std::hypot(static_cast<float>(x) - cx, dy) : std::abs(static_cast<float>(x) - cx);
      if (d < radius - 3.0f) {
        t.Set(x, y, glm::mix(Rgb(96, 118, 142), Rgb(44, 58, 78), static_cast<float>(y - top) / (bottom - top)), true);
      } else if (d < radius + 1.0f) {
        t.Set(x, y, Rgb(250, 246, 236));
      }
    }
  }
  t.Fill(62, top - 6, 67, top + 2, Rgb(236));  // keystone
  t.Fill(static_cast<int>(cx) - 1, static_cast<int>(springing), static_cast<int>(cx) + 2, bottom - 3,
         Rgb(250, 246, 236));
  t.Fill(x0 - 5, bottom, x1 + 5, bottom + 4, Rgb(240));
  t.Fill(x0 - 4, bottom + 4, x1 + 4, bottom + 6, Rgb(160));
}

void PaintRibbon(Tile t) {
  t.Fill(0, 0, kTileWidth, 30, Rgb(240), false, 0.05f);
  for (int y : {9, 19}) t.Fill(0, y, kTileWidth, y + 1, Rgb(214));
  t.Glass(0, 30, kTileWidth, 82, Rgb(110, 136, 160), Rgb(52, 70, 92));
  for (int x : {0, 42, 85}) t.Fill(x, 30, x + 3, 82, Rgb(72));
  t.Fill(0, 82, kTileWidth, kTileHeight, Rgb(226), false, 0.05f);
  t.Fill(0, 82, kTileWidth, 84, Rgb(168));
}

// A shop front: pilasters, a sign band with lettering, a display window with goods on show.
void PaintShop(Tile t, Rgb paint, Rgb letters, int salt) {
  t.Fill(0, 0, kTileWidth, kTileHeight, paint * 0.8f, false, 0.06f);
  t.Fill(0, 0, kTileWidth, 20, paint);
  t.Lettering(16 + salt % 9, 112, 6, 15, letters);
  t.Fill(0, 20, kTileWidth, 23, paint * 0.55f);
  t.Glass(12, 26, 116, 86, Rgb(150, 160, 150), Rgb(70, 76, 72));
  for (int shelf = 0; shelf < 2; ++shelf) {  // goods on the shelves, seen through the glass
    const int y = 58 + shelf * 14;
    for (int x = 16; x < 112; x += 9) {
      const float n = Noise(x, shelf, salt);
      t.Fill(x, y, x + 6, y + 8, Rgb(140 + 100 * n, 110 + 80 * Noise(x, 3, salt), 90 + 120 * Noise(x, 5, salt)), true);
    }
  }
  t.Fill(62, 26, 66, 86, paint * 0.7f);  // a glazing bar
  t.Fill(8, 86, 120, kTileHeight, Rgb(60, 58, 56));
  for (int x0 : {0, 116}) t.Fill(x0, 20, x0 + 12, kTileHeight, paint * 0.9f, false, 0.08f);
}

void PaintLobby(Tile t) {
  t.Fill(0, 0, kTileWidth, kTileHeight, Rgb(92, 98, 106));
  t.Fill(0, 0, kTileWidth, 14, Rgb(200, 204, 210));
  t.Glass(6, 16, 122, 96, Rgb(130, 150, 165), Rgb(62, 78, 92));
  for (int x : {4, 62, 120}) t.Fill(x, 16, x + 4, kTileHeight, Rgb(150, 156, 164));
  t.Fill(6, 56, 122, 58, Rgb(150, 156, 164));
  for (int x : {52, 72}) t.Fill(x, 64, x + 3, 78, Rgb(210));  // door handles
}

void PaintDoorway(Tile t) {
  t.Fill(0, 0, kTileWidth, kTileHeight, Rgb(214, 202, 182), false, 0.05f);
  t.Fill(0, 86, kTileWidth, kTileHeight, Rgb(150, 140, 128));  // plinth
  t.Fill(46, 22, 82, 86, Rgb(236, 230, 220));
  t.Fill(50, 26, 78, 86, Rgb(104, 66, 44), false, 0.1f);
  t.Fill(52, 28, 76, 40, Rgb(120, 82, 56));
  t.Glass(54, 30, 74, 38, Rgb(110, 130, 150), Rgb(70, 86, 100));
  t.Fill(72, 56, 75, 60, Rgb(220, 190, 90));
  for (int x0 : {10, 94}) t.Window(x0, 30, x0 + 24, 66, Rgb(240, 236, 228), false);
}

}  // namespace

glm::vec2 FacadePlainUv() {
  return glm::vec2(0.5f, (static_cast<float>(kPlainTop) + kPlainHeight * 0.5f) / static_cast<float>(kAtlasHeight));
}

bool IsGroundFloor(FacadeRow row) { return static_cast<int>(row) >= kUpperRows; }

glm::vec2 FacadeRowV(FacadeRow row, int floors) {
  const int index = static_cast<int>(row);
  const int count = std::clamp(floors, 1, RowFloors(index));
  const float top = static_cast<float>(RowTop(index)) + 0.5f;
  return glm::vec2(top, top + static_cast<float>(count * kTileHeight) - 1.0f) / static_cast<float>(kAtlasHeight);
}

engine::ImageRgba PaintFacadeAtlas() {
  engine::ImageRgba image(kTileWidth, kAtlasHeight, glm::u8vec4(255));
  auto tile = [&](FacadeRow row) { return Tile(image, static_cast<int>(row)); };
  PaintBrick(tile(FacadeRow::Brick));
  PaintRender(tile(FacadeRow::Render));
  PaintGlass(tile(FacadeRow::Glass));
  PaintStone(tile(FacadeRow::Stone));
  PaintRibbon(tile(FacadeRow::Ribbon));
  PaintShop(tile(FacadeRow::ShopRed), Rgb(150, 42, 38), Rgb(250, 226, 160), 1);
  PaintShop(tile(FacadeRow::ShopGreen), Rgb(40, 104, 70), Rgb(240, 240, 220), 2);
  PaintShop(tile(FacadeRow::ShopBlue), Rgb(44, 74, 132), Rgb(255, 214, 90), 3);
  PaintLobby(tile(FacadeRow::Lobby));
  PaintDoorway(tile(FacadeRow::Doorway));
  for (int row = 0; row < kFacadeRows; ++row) {
    const int top = RowTop(row);
    const int height = RowFloors(row) * kTileHeight;
    // An upper row repeats its first floor down the floors below it.
    for (int y = kTileHeight; y < height; ++y) {
      for (int x = 0; x < kTileWidth; ++x) image.Set(x, top + y, image.At(x, top + y % kTileHeight));
    }
    // The padding repeats each row's edge, so that filtering at a row's edge stays in it.
    for (int p = 0; p < kPad; ++p) {
      for (int x = 0; x < kTileWidth; ++x) {
        if (top - 1 - p >= 0) image.Set(x, top - 1 - p, image.At(x, top));
        if (top + height + p < kAtlasHeight) image.Set(x, top + height + p, image.At(x, top + height - 1));
      }
    }
  }
  return image;
}

engine::ImageRgba PaintPaving() {
  // Square flags, 32 pixels each, with darker joints and a little wear.
  constexpr int kSize = 128;
  engine::ImageRgba image(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const bool joint = x % 32 == 0 || y % 32 == 0;
      const float flag = 0.93f + 0.07f * Noise(x / 32, y / 32, 41);
      const float v = joint ? 0.78f : flag * (1.0f - 0.06f * Noise(x, y, 43));
      const auto c = static_cast<std::uint8_t>(255.0f * v);
      image.Set(x, y, glm::u8vec4(c, c, c, 255));
    }
  }
  return image;
}

void RegisterCityTextures(engine::World& world) {
  engine::SpriteRecipes& recipes = engine::SpriteRecipes::Of(world);
  // Sampled sharp (the nearest texel of the nearest mipmap level): one texel read where
  // trilinear filtering blends eight, a large share of a software rasterizer's time on the walls.
  if (!recipes.Has(kFacadeSprite)) recipes.Add(kFacadeSprite, PaintFacadeAtlas, false);
  if (!recipes.Has(kPavingSprite)) recipes.Add(kPavingSprite, PaintPaving);
}

}  // namespace game
