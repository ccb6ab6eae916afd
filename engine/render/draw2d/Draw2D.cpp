#include "engine/render/draw2d/Draw2D.h"

#include <algorithm>

#include "engine/render/text/Font.h"
#include "engine/render/text/GlyphAtlas.h"

namespace engine {

void Draw2D::Clear() {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
}

void Draw2D::Quad(const Rect& rect, glm::vec4 uv, glm::vec4 color, glm::vec4 shape, TextureId texture) {
  if (rect.size.x <= 0.0f || rect.size.y <= 0.0f || color.a <= 0.0f) return;
  const int mode = static_cast<int>(shape.w);
  const bool glyph = mode == kGlyph;
  if (glyph) texture = 0;
  if (batches_.empty() || batches_.back().mode != mode || batches_.back().texture != texture) {
    batches_.push_back(Batch2D{texture, mode, static_cast<std::uint32_t>(indices_.size()), 0});
  }
  const auto first = static_cast<std::uint32_t>(vertices_.size());
  const glm::vec2 half = rect.size * 0.5f;
  const glm::vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (const glm::vec2& c : corners) {
    Vertex2D v;
    v.position = rect.min + c * rect.size;
    // v0 is the top of the image, which is at the rectangle's top (high y).
    v.uv = glm::vec2(c.x < 0.5f ? uv.x : uv.z, c.y < 0.5f ? uv.w : uv.y);
    v.color = color;
    v.local = (c - glm::vec2(0.5f)) * rect.size;
    v.shape = glm::vec4(half, shape.z, shape.w);
    if (glyph) v.shape.x = shape.x;  // glyphs carry their screen scale instead
    vertices_.push_back(v);
  }
  indices_.insert(indices_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  batches_.back().indexCount += 6;
}

void Draw2D::FillRect(const Rect& rect, glm::vec4 color, float radius) {
  const float r = std::clamp(radius, 0.0f, 0.5f * std::min(rect.size.x, rect.size.y));
  Quad(rect, glm::vec4(0, 0, 1, 1), color, glm::vec4(0, 0, r, kShape), 0);
}

void Draw2D::TexturedRect(const Rect& rect, TextureId texture, glm::vec4 color, float radius, glm::vec4 uv) {
  const float r = std::clamp(radius, 0.0f, 0.5f * std::min(rect.size.x, rect.size.y));
  Quad(rect, uv, color, glm::vec4(0, 0, r, kTexture), texture);
}

void Draw2D::DrawText(const Font& font, GlyphAtlas& atlas, const TextLayoutResult& layout, glm::vec2 topLeft,
                      glm::vec4 color, float scale) {
  // Field pixels (made at the atlas's base size) to screen pixels.
  const float ratio = layout.fontSize / GlyphAtlas::kBaseSize * scale;
  for (const PlacedGlyph& placed : layout.glyphs) {
    const AtlasGlyph* glyph = atlas.Get(font, placed.glyph);
    if (glyph == nullptr || glyph->blank) continue;
    const glm::vec2 pen = topLeft + glm::vec2(placed.pen.x, -placed.pen.y) * scale;
    const glm::vec2 size = glyph->size * ratio;
    const glm::vec2 top = pen + glm::vec2(glyph->offset.x, -glyph->offset.y) * ratio;
    Quad(Rect{glm::vec2(top.x, top.y - size.y), size}, glm::vec4(glyph->uvMin, glyph->uvMax), color,
         glm::vec4(ratio, 0.0f, 0.0f, kGlyph), 0);
  }
}

void Draw2D::DrawText(const Font& font, GlyphAtlas& atlas, std::string_view text, const TextStyle& style,
                      const Rect& box, glm::vec4 color) {
  const TextLayoutResult layout = LayoutText(font, text, style, box.size);
  DrawText(font, atlas, layout, glm::vec2(box.min.x, box.Max().y), color, 1.0f);
}

}  // namespace engine
