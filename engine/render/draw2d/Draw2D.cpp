#include "engine/render/draw2d/Draw2D.h"

#include <algorithm>
#include <limits>

#include "engine/render/text/Font.h"
#include "engine/render/text/GlyphAtlas.h"

namespace engine {
namespace {

// Batches looked back through for one a quad may join.
constexpr std::size_t kBatchLookBack = 32;
// Opaque quads kept as occluders while looking for hidden quads (the largest ones).
constexpr std::size_t kOccluders = 64;

}  // namespace

void Draw2D::Clear() {
  vertices_.clear();
  quads_.clear();
  batched_ = false;
}

void Draw2D::Add(const Rect& rect, glm::vec4 uv, glm::vec4 color, glm::vec4 shape, TextureId texture, bool opaque) {
  if (rect.size.x <= 0.0f || rect.size.y <= 0.0f || color.a <= 0.0f) return;
  const int mode = static_cast<int>(shape.w);
  const bool glyph = mode == kGlyph;
  if (glyph) texture = 0;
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
  Quad quad{rect, mode, texture, Rect{}};
  if (!glyph && opaque && color.a >= 1.0f) {
    // Pixels whose centres lie half a pixel inside the outline (or inside the rounded corners'
    // reach) are fully covered.
    const float inset = std::max(shape.z, 0.5f);
    quad.cover = Rect{rect.min + glm::vec2(inset), glm::max(rect.size - glm::vec2(2.0f * inset), glm::vec2(0.0f))};
    // A square-cornered quad that reaches the window's edge covers the pixels up to it (and a
    // pixel past it, as far as anything drawn can reach). Kept small: far bounds would lose the
    // rectangle's precision.
    if (screen_.x > 0.0f && shape.z < 0.5f && !quad.cover.Empty()) {
      glm::vec2 lo = quad.cover.min, hi = quad.cover.Max();
      if (rect.min.x <= 0.0f) lo.x = std::min(rect.min.x, 0.0f) - 1.0f;
      if (rect.min.y <= 0.0f) lo.y = std::min(rect.min.y, 0.0f) - 1.0f;
      if (rect.Max().x >= screen_.x) hi.x = std::max(rect.Max().x, screen_.x) + 1.0f;
      if (rect.Max().y >= screen_.y) hi.y = std::max(rect.Max().y, screen_.y) + 1.0f;
      quad.cover = Rect{lo, hi - lo};
    }
  }
  quads_.push_back(quad);
  batched_ = false;
}

void Draw2D::FillRect(const Rect& rect, glm::vec4 color, float radius) {
  const float r = std::clamp(radius, 0.0f, 0.5f * std::min(rect.size.x, rect.size.y));
  Add(rect, glm::vec4(0, 0, 1, 1), color, glm::vec4(0, 0, r, kShape), 0, true);
}

void Draw2D::TexturedRect(const Rect& rect, TextureId texture, glm::vec4 color, float radius, glm::vec4 uv,
                          bool opaque) {
  const float r = std::clamp(radius, 0.0f, 0.5f * std::min(rect.size.x, rect.size.y));
  Add(rect, uv, color, glm::vec4(0, 0, r, kTexture), texture, opaque);
}

void Draw2D::DrawGlyphs(const std::vector<PlacedAtlasGlyph>& glyphs, float fontSize, glm::vec2 topLeft, glm::vec4 color,
                        float scale) {
  // Field pixels (made at the atlas's base size) to screen pixels.
  const float ratio = fontSize / GlyphAtlas::kBaseSize * scale;
  for (const PlacedAtlasGlyph& placed : glyphs) {
    const AtlasGlyph& glyph = *placed.glyph;
    const glm::vec2 pen = topLeft + glm::vec2(placed.pen.x, -placed.pen.y) * scale;
    const glm::vec2 size = glyph.size * ratio;
    const glm::vec2 top = pen + glm::vec2(glyph.offset.x, -glyph.offset.y) * ratio;
    Add(Rect{glm::vec2(top.x, top.y - size.y), size}, glm::vec4(glyph.uvMin, glyph.uvMax), color,
        glm::vec4(ratio, 0.0f, 0.0f, kGlyph), 0, false);
  }
}

void Draw2D::DrawText(const Font& font, GlyphAtlas& atlas, const TextLayoutResult& layout, glm::vec2 topLeft,
                      glm::vec4 color, float scale) {
  DrawGlyphs(atlas.Place(font, layout), layout.fontSize, topLeft, color, scale);
}

void Draw2D::DrawText(const Font& font, GlyphAtlas& atlas, std::string_view text, const TextStyle& style,
                      const Rect& box, glm::vec4 color) {
  const TextLayoutResult layout = LayoutText(font, text, style, box.size);
  DrawText(font, atlas, layout, glm::vec2(box.min.x, box.Max().y), color, 1.0f);
}

void Draw2D::AddClipped(const Draw2D& from, std::size_t index, const Rect& clip) {
  const Quad& quad = from.quads_[index];
  const Rect cut = quad.rect.Intersect(clip);
  if (cut.Empty()) return;
  const Vertex2D* v = &from.vertices_[4 * index];
  // Texture coordinates and offsets are linear across the rectangle: found anew at the cut's
  // corners, they give every pixel inside what the whole quad gives it.
  auto at = [&](glm::vec2 point) {
    const glm::vec2 t = (point - quad.rect.min) / quad.rect.size;
    Vertex2D out = v[0];
    out.position = point;
    out.uv = v[0].uv + (v[1].uv - v[0].uv) * t.x + (v[3].uv - v[0].uv) * t.y;
    out.local = v[0].local + (v[1].local - v[0].local) * t.x + (v[3].local - v[0].local) * t.y;
    return out;
  };
  const glm::vec2 lo = cut.min, hi = cut.Max();
  for (const glm::vec2& corner : {lo, glm::vec2(hi.x, lo.y), hi, glm::vec2(lo.x, hi.y)})
    vertices_.push_back(at(corner));
  quads_.push_back(Quad{cut, quad.mode, quad.texture, quad.cover.Intersect(clip)});
  batched_ = false;
}

void Draw2D::Batch() const {
  if (batched_) return;
  batched_ = true;
  const std::size_t count = quads_.size();
  // Hidden quads, found from the last one back: inside the cover of an opaque quad drawn later,
  // or wholly off the window.
  std::vector<bool> hidden(count, false);
  const bool screenKnown = screen_.x > 0.0f && screen_.y > 0.0f;
  const Rect window{glm::vec2(0.0f), screen_};
  std::vector<Rect> occluders;
  for (std::size_t i = count; i-- > 0;) {
    const Quad& quad = quads_[i];
    const Rect seen = screenKnown ? quad.rect.Intersect(window) : quad.rect;
    hidden[i] = seen.Empty() ||
                std::any_of(occluders.begin(), occluders.end(), [&](const Rect& o) { return o.Encloses(seen); });
    if (hidden[i] || quad.cover.Empty()) continue;
    const auto area = [](const Rect& r) { return r.size.x * r.size.y; };
    if (occluders.size() < kOccluders) {
      occluders.push_back(quad.cover);
    } else {
      auto smallest = std::min_element(occluders.begin(), occluders.end(),
                                       [&](const Rect& a, const Rect& b) { return area(a) < area(b); });
      if (area(*smallest) < area(quad.cover)) *smallest = quad.cover;
    }
  }

  // Each quad joins the latest batch of its kind and texture unless a quad of a batch after
  // that one overlaps it.
  struct Group {
    int mode;
    TextureId texture;
    Rect bounds;
    std::vector<std::uint32_t> quads;
  };
  std::vector<Group> groups;
  for (std::size_t i = 0; i < count; ++i) {
    if (hidden[i]) continue;
    const Quad& quad = quads_[i];
    Group* join = nullptr;
    for (std::size_t back = 0; back < std::min(groups.size(), kBatchLookBack); ++back) {
      Group& group = groups[groups.size() - 1 - back];
      if (group.mode == quad.mode && group.texture == quad.texture) {
        join = &group;
        break;
      }
      if (group.bounds.Overlaps(quad.rect) && std::any_of(group.quads.begin(), group.quads.end(), [&](std::uint32_t q) {
            return quads_[q].rect.Overlaps(quad.rect);
          })) {
        break;
      }
    }
    if (join == nullptr) {
      groups.push_back(Group{quad.mode, quad.texture, quad.rect, {}});
      join = &groups.back();
    }
    const glm::vec2 lo = glm::min(join->bounds.min, quad.rect.min), hi = glm::max(join->bounds.Max(), quad.rect.Max());
    join->bounds = Rect{lo, hi - lo};
    join->quads.push_back(static_cast<std::uint32_t>(i));
  }

  order_.clear();
  indices_.clear();
  batches_.clear();
  for (const Group& group : groups) {
    batches_.push_back(Batch2D{group.texture, group.mode, static_cast<std::uint32_t>(indices_.size()),
                               static_cast<std::uint32_t>(6 * group.quads.size())});
    for (std::uint32_t q : group.quads) {
      order_.push_back(q);
      const std::uint32_t first = 4 * q;
      indices_.insert(indices_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
  }
}

const std::vector<std::uint32_t>& Draw2D::DrawOrder() const {
  Batch();
  return order_;
}

const std::vector<std::uint32_t>& Draw2D::Indices() const {
  Batch();
  return indices_;
}

const std::vector<Batch2D>& Draw2D::Batches() const {
  Batch();
  return batches_;
}

double Draw2D::DrawnPixels() const {
  Batch();
  const bool screenKnown = screen_.x > 0.0f && screen_.y > 0.0f;
  double pixels = 0.0;
  for (std::uint32_t q : order_) {
    const Rect seen = screenKnown ? quads_[q].rect.Intersect(Rect{glm::vec2(0.0f), screen_}) : quads_[q].rect;
    pixels += static_cast<double>(seen.size.x) * static_cast<double>(seen.size.y);
  }
  return pixels;
}

}  // namespace engine
