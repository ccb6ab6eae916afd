#pragma once
// Glyphs as signed distance fields in one single-channel bitmap, rasterized the first time they
// are asked for and packed in shelves. One field serves every drawn size: the shader turns the
// distance into coverage at the size on screen, so pop-in scaling stays sharp.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/text/TextLayout.h"

namespace engine {

class Font;

struct AtlasGlyph {
  glm::vec2 uvMin{0.0f}, uvMax{0.0f};  // v grows downwards in the bitmap
  glm::vec2 offset{0.0f};              // quad top left from the pen, at the base size, y down
  glm::vec2 size{0.0f};                // quad size at the base size
  bool blank = true;                   // nothing to draw (space)
};

// A glyph of a laid-out text, found in the atlas, at its pen position in the layout.
struct PlacedAtlasGlyph {
  const AtlasGlyph* glyph;
  glm::vec2 pen;
};

class GlyphAtlas {
 public:
  static constexpr float kBaseSize = 48.0f;  // em size the fields are made at
  static constexpr int kPadding = 6;         // field reach outside the outline, pixels
  // Pixels cut from each side of a field: what stays reaches 2 pixels past the outline, all a
  // glyph needs at 12 pixels and up, and every trimmed pixel is one less to rasterize.
  static constexpr int kTrim = 4;

  explicit GlyphAtlas(int width = 1024, int height = 1024);

  // nullptr only when the atlas is full (logged once).
  const AtlasGlyph* Get(const Font& font, int glyph);
  // The drawn glyphs of a layout (blank ones and those the atlas has no room for left out).
  std::vector<PlacedAtlasGlyph> Place(const Font& font, const TextLayoutResult& layout);

  // Distinct for every atlas made in this process (what is cached from one is not another's).
  std::uint64_t Serial() const { return serial_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
  // Whether pixels changed since the last MarkUploaded (the renderer re-uploads then), and the
  // rows [first, end) they changed in.
  bool Dirty() const { return dirty_; }
  std::pair<int, int> DirtyRows() const { return {dirtyFirst_, dirtyEnd_}; }
  void MarkUploaded() {
    dirty_ = false;
    dirtyFirst_ = height_;
    dirtyEnd_ = 0;
  }
  std::size_t GlyphCount() const { return glyphs_.size(); }
  // Glyphs rasterised into the atlas since it was made.
  std::uint64_t Rasterized() const { return rasterized_; }
  // A field value on the outline, for the shader.
  static constexpr float kEdgeValue = 128.0f / 255.0f;
  // Field units (0..1) per base-size pixel.
  static constexpr float kDistanceScale = (128.0f / kPadding) / 255.0f;

 private:
  int width_, height_;
  std::vector<std::uint8_t> pixels_;
  std::map<std::pair<int, int>, AtlasGlyph> glyphs_;
  int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
  bool dirty_ = true;
  int dirtyFirst_ = 0, dirtyEnd_;
  bool fullLogged_ = false;
  std::uint64_t rasterized_ = 0;
  std::uint64_t serial_;
};

}  // namespace engine
