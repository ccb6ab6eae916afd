/*
 * Paints a range of the kit's icons into one picture, in a grid filled row by row. Each cell shows
 * an icon three times: large on a navy box, large on a yellow box, and small on the sheet's own
 * background. IconSheet works out the grid, FillBox lays the boxes and Blend draws the icons over
 * them, so the boxes must come first.
 */
#include "tools/uikit_demo/IconSheet.h"

#include <algorithm>

#include "game/ui/Icons.h"

namespace demo {
namespace {

// Draws `picture` over `target` with its colour and alpha multiplied by `tint`. The colour is
// weighted by alpha here, so the source must not be premultiplied. The result is always opaque.
void Blend(engine::ImageRgba& target, const engine::ImageRgba& picture, glm::ivec2 at, glm::vec4 tint) {
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const glm::vec4 src = glm::vec4(picture.At(x, y)) / 255.0f * tint;
      const glm::ivec2 p = at + glm::ivec2(x, y);
      // Pixels beyond the edge are skipped, so `at` may be negative or the picture may overhang.
      if (p.x < 0 || p.y < 0 || p.x >= target.width || p.y >= target.height) continue;
      const glm::vec4 dst = glm::vec4(target.At(p.x, p.y)) / 255.0f;
      const glm::vec3 rgb = glm::vec3(src) * src.a + glm::vec3(dst) * (1.0f - src.a);
      // Adding 0.5 makes the cut to a whole number round to nearest: 99.6 becomes 100.1, stored as
      // 100.
      target.Set(p.x, p.y, glm::u8vec4(glm::clamp(glm::vec4(rgb, 1.0f), 0.0f, 1.0f) * 255.0f + 0.5f));
    }
  }
}

void FillBox(engine::ImageRgba& target, glm::ivec2 at, glm::ivec2 size, glm::u8vec4 color) {
  for (int y = std::max(at.y, 0); y < std::min(at.y + size.y, target.height); ++y) {
    for (int x = std::max(at.x, 0); x < std::min(at.x + size.x, target.width); ++x) target.Set(x, y, color);
  }
}

}  // namespace

engine::ImageRgba IconSheet(int pixels, int columns, int first, int count) {
  // Each icon at `pixels` on navy and on yellow, and at 48 pixels beside them.
  auto icons = kit::AllIcons();
  first = std::clamp(first, 0, static_cast<int>(icons.size()));
  // Limited to what is left after `first`: with 50 icons, first 45 and count 1000 give 5.
  count = std::clamp(count, 0, static_cast<int>(icons.size()) - first);
  icons = icons.subspan(static_cast<std::size_t>(first), static_cast<std::size_t>(count));
  const int kColumns = std::max(columns, 1);
  // At 128 pixels a cell is 344 by 152.
  const int cellWidth = pixels * 2 + 48 + 40, cellHeight = pixels + 24;
  // Rounds up so a part-filled last row counts: 10 icons in 8 columns give (10 + 7) / 8 = 2 rows.
  const int rows = static_cast<int>((icons.size() + kColumns - 1) / kColumns);
  engine::ImageRgba sheet(cellWidth * kColumns, cellHeight * rows, glm::u8vec4(24, 30, 56, 255));
  for (std::size_t i = 0; i < icons.size(); ++i) {
    const glm::ivec2 cell(static_cast<int>(i % static_cast<std::size_t>(kColumns)) * cellWidth + 12,
                          static_cast<int>(i / static_cast<std::size_t>(kColumns)) * cellHeight + 12);
    const engine::ImageRgba big = kit::PaintIcon(icons[i].icon, pixels);
    const engine::ImageRgba small = kit::PaintIcon(icons[i].icon, 48);
    FillBox(sheet, cell, {pixels, pixels}, {20, 28, 58, 255});
    FillBox(sheet, cell + glm::ivec2(pixels + 4, 0), {pixels, pixels}, {255, 198, 41, 255});
    Blend(sheet, big, cell, glm::vec4(1.0f));
    // Glyphs are tinted dark to stand out on yellow; other icons keep their own colours.
    Blend(sheet, big, cell + glm::ivec2(pixels + 4, 0),
          icons[i].glyph ? glm::vec4(0.08f, 0.1f, 0.2f, 1.0f) : glm::vec4(1.0f));
    Blend(sheet, small, cell + glm::ivec2(pixels * 2 + 12, (pixels - 48) / 2), glm::vec4(1.0f));
  }
  return sheet;
}

}  // namespace demo
