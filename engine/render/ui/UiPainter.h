#pragma once
// Paints the UI model into the 2D layer: canvases by sorting order, each one's elements parents
// first (the order hit testing assumes), open dropdown lists over everything. Colours take the
// canvas groups' alpha and, on a button's own image, the button's tint; texts and corner radii
// follow the canvas scale and every scale on the way, so pop-in animations show. The
// dispatcher's shown keyboard focus gets a rim in its selection colour.
//
// A UiPainter keeps each text's layout and its glyphs' places in the atlas from one frame to
// the next: a text is laid out again only when its string, size, alignment or box changes, so
// a screen whose texts stay as they are costs no text layout and no glyph rasterisation.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/draw2d/Draw2D.h"

namespace engine {

class GlyphAtlas;
class World;

struct SpriteTexture {
  TextureId texture = 0;  // 0: not known; the image is drawn in its plain colour
  glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};
  bool opaque = false;  // no transparent pixel
};
using SpriteLookup = std::function<SpriteTexture(std::string_view name)>;

// What one Paint did, and the seconds it spent by kind of work.
struct UiPaintStats {
  int textLayouts = 0;  // texts laid out anew
  std::uint64_t glyphsRasterized = 0;
  double textSeconds = 0.0;   // laying out and finding glyphs
  double imageSeconds = 0.0;  // image and focus quads
  double labelSeconds = 0.0;  // text quads
  double listSeconds = 0.0;   // dropdowns and open lists
};

class UiPainter {
 public:
  // Paints the world's UI into `out`, which is cleared first; `screen` is the window in pixels.
  void Paint(const World& world, glm::vec2 screen, Draw2D& out, GlyphAtlas& atlas, const SpriteLookup& sprites);
  const UiPaintStats& Stats() const { return stats_; }

  // A text laid out in a box and found in the atlas.
  struct Laid {
    float fontSize = 0.0f;
    std::vector<PlacedAtlasGlyph> glyphs;
  };
  // The layout of `text` for `owner` (a widget, and which of its texts), from the last frame's
  // when nothing it depends on has changed.
  const Laid& Layout(const void* owner, int slot, const Font& font, const std::string& text, const TextStyle& style,
                     glm::vec2 box);

 private:
  struct Cached {
    const Font* font = nullptr;
    std::string text;
    TextStyle style;
    glm::vec2 box{0.0f};
    Laid laid;
    std::uint64_t usedIn = 0;  // the Paint that last asked for it
  };
  std::map<std::pair<const void*, int>, Cached> texts_;
  GlyphAtlas* atlas_ = nullptr;
  std::uint64_t atlasSerial_ = 0;
  std::uint64_t paints_ = 0;
  UiPaintStats stats_;
};

// One Paint of a painter made for it (nothing kept).
void PaintUi(const World& world, glm::vec2 screen, Draw2D& out, GlyphAtlas& atlas, const SpriteLookup& sprites);

}  // namespace engine
