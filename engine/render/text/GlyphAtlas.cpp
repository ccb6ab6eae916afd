/*
 * Turns glyphs into distance fields and packs them into a shared bitmap. Get looks a glyph up by
 * font id and glyph index; on a miss it rasterises and trims the field, copies it to the current
 * shelf and widens the range of dirty rows. Place runs Get over a finished layout and pairs what
 * it finds with the pen positions. The returned pointers lead into a std::map, so later insertions
 * leave them valid.
 */
#include "engine/render/text/GlyphAtlas.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/text/Font.h"

namespace engine {

// The dirty rows start as the whole bitmap, so the first upload covers it all.
GlyphAtlas::GlyphAtlas(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0),
      dirtyEnd_(height) {
  static std::uint64_t made = 0;
  serial_ = ++made;
}

const AtlasGlyph* GlyphAtlas::Get(const Font& font, int glyph) {
  const auto key = std::make_pair(font.Id(), glyph);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;

  ++rasterized_;
  Font::Sdf sdf = font.GlyphSdf(glyph, kBaseSize, kPadding);
  // A 40 by 50 field becomes 32 by 42, and its offset moves by 4 both ways so that the outline
  // stays in place. Fields too small to lose both margins are kept whole.
  if (sdf.width > 2 * kTrim && sdf.height > 2 * kTrim) {
    Font::Sdf trimmed;
    trimmed.width = sdf.width - 2 * kTrim;
    trimmed.height = sdf.height - 2 * kTrim;
    trimmed.offsetX = sdf.offsetX + kTrim;
    trimmed.offsetY = sdf.offsetY + kTrim;
    for (int row = 0; row < trimmed.height; ++row) {
      const auto from = sdf.pixels.begin() + (row + kTrim) * sdf.width + kTrim;
      trimmed.pixels.insert(trimmed.pixels.end(), from, from + trimmed.width);
    }
    sdf = std::move(trimmed);
  }
  AtlasGlyph placed;
  if (sdf.width > 0 && sdf.height > 0) {
    // In a bitmap 1024 wide, a 30 pixel field at x 1000 would need 1031, so it opens a new shelf
    // below the tallest glyph of this one. The extra pixel is a gap between neighbours.
    if (shelfX_ + sdf.width + 1 > width_) {
      shelfX_ = 1;
      shelfY_ += shelfHeight_ + 1;
      shelfHeight_ = 0;
    }
    if (sdf.width + 2 > width_ || shelfY_ + sdf.height + 1 > height_) {
      if (!fullLogged_) log::Warn("glyph atlas is full; further glyphs are not drawn");
      fullLogged_ = true;
      return nullptr;
    }
    for (int row = 0; row < sdf.height; ++row) {
      std::copy_n(sdf.pixels.begin() + row * sdf.width, sdf.width,
                  pixels_.begin() + (shelfY_ + row) * width_ + shelfX_);
    }
    placed.blank = false;
    placed.uvMin = glm::vec2(shelfX_, shelfY_) / glm::vec2(width_, height_);
    placed.uvMax = glm::vec2(shelfX_ + sdf.width, shelfY_ + sdf.height) / glm::vec2(width_, height_);
    placed.offset = glm::vec2(sdf.offsetX, sdf.offsetY);
    placed.size = glm::vec2(sdf.width, sdf.height);
    shelfX_ += sdf.width + 1;
    shelfHeight_ = std::max(shelfHeight_, sdf.height);
    dirty_ = true;
    dirtyFirst_ = std::min(dirtyFirst_, shelfY_);
    dirtyEnd_ = std::max(dirtyEnd_, shelfY_ + sdf.height);
  }
  // Blank glyphs are stored too, so a space is not rasterised again.
  return &glyphs_.emplace(key, placed).first->second;
}

std::vector<PlacedAtlasGlyph> GlyphAtlas::Place(const Font& font, const TextLayoutResult& layout) {
  std::vector<PlacedAtlasGlyph> placed;
  placed.reserve(layout.glyphs.size());
  for (const PlacedGlyph& glyph : layout.glyphs) {
    const AtlasGlyph* found = Get(font, glyph.glyph);
    if (found != nullptr && !found->blank) placed.push_back(PlacedAtlasGlyph{found, glyph.pen});
  }
  return placed;
}

}  // namespace engine
