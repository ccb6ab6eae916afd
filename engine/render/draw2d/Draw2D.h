#pragma once
// The 2D layer the UI is drawn with: solid and rounded rectangles, textured rectangles and
// text, collected as quads in screen pixels (origin bottom left, y up). Each kind of quad and
// each texture needs a draw call of its own, so the quads are cut into as few batches as the
// picture allows: a quad joins an earlier batch of its kind and texture when nothing drawn in
// between overlaps it (which leaves every pixel as it was), and a quad that a later opaque
// quad hides entirely is left out. The renderer draws the batches in order.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Rect.h"
#include "engine/render/RenderIds.h"
#include "engine/render/text/GlyphAtlas.h"
#include "engine/render/text/TextLayout.h"

namespace engine {

class Font;

struct Vertex2D {
  glm::vec2 position;
  glm::vec2 uv;
  glm::vec4 color;
  glm::vec2 local;  // offset from the rectangle's centre, pixels
  glm::vec4 shape;  // half width, half height, corner radius, mode (see Draw2D::Mode)
};

struct Batch2D {
  TextureId texture;  // unused for glyphs, which read the atlas
  int mode;           // Draw2D::Mode: each kind of quad has a shader of its own
  std::uint32_t firstIndex;
  std::uint32_t indexCount;
};

class Draw2D {
 public:
  enum Mode { kShape = 0, kTexture = 1, kGlyph = 2 };

  struct Quad {
    Rect rect;
    int mode;
    TextureId texture;
    // Every pixel whose centre is inside `cover` is fully opaque (an empty rect: none is).
    Rect cover;
  };

  void Clear();
  // The window's size: pixels outside it are never seen, which lets a quad that covers the
  // window up to its edges hide what lies under it. Unknown (zero) by default.
  void SetScreen(glm::vec2 size) { screen_ = size; }
  glm::vec2 Screen() const { return screen_; }

  // Solid colour; radius rounds the corners (clamped to half the shorter side).
  void FillRect(const Rect& rect, glm::vec4 color, float radius = 0.0f);
  // A texture's uv rectangle (u0, v0, u1, v1; v0 at the top) tinted by colour. `opaque`: the
  // texture has no transparent pixel.
  void TexturedRect(const Rect& rect, TextureId texture, glm::vec4 color, float radius = 0.0f,
                    glm::vec4 uv = glm::vec4(0.0f, 0.0f, 1.0f, 1.0f), bool opaque = false);
  // A laid-out text whose box has its top left at `topLeft`, scaled by `scale` (the layout's
  // pixels to screen pixels).
  void DrawText(const Font& font, GlyphAtlas& atlas, const TextLayoutResult& layout, glm::vec2 topLeft, glm::vec4 color,
                float scale = 1.0f);
  // The same from glyphs already found in the atlas (a text laid out before); `fontSize` is
  // the layout's.
  void DrawGlyphs(const std::vector<PlacedAtlasGlyph>& glyphs, float fontSize, glm::vec2 topLeft, glm::vec4 color,
                  float scale = 1.0f);
  // Lays out and draws in one go; the box is in screen pixels.
  void DrawText(const Font& font, GlyphAtlas& atlas, std::string_view text, const TextStyle& style, const Rect& box,
                glm::vec4 color);
  // A copy of another layer's quad cut to `clip` (which it must overlap): the same pixels
  // inside the clip, none outside.
  void AddClipped(const Draw2D& from, std::size_t quad, const Rect& clip);

  // Quads in the order they were added; their four vertices are 4 * index onwards.
  const std::vector<Quad>& Quads() const { return quads_; }
  const std::vector<Vertex2D>& Vertices() const { return vertices_; }
  // The quads drawn (hidden ones left out), in the order the batches draw them.
  const std::vector<std::uint32_t>& DrawOrder() const;
  const std::vector<std::uint32_t>& Indices() const;
  const std::vector<Batch2D>& Batches() const;
  // Pixels the batches cover, each quad counted.
  double DrawnPixels() const;

 private:
  void Add(const Rect& rect, glm::vec4 uv, glm::vec4 color, glm::vec4 shape, TextureId texture, bool opaque);
  void Batch() const;

  glm::vec2 screen_{0.0f};
  std::vector<Vertex2D> vertices_;
  std::vector<Quad> quads_;
  // Made from the quads when first asked for after a change.
  mutable bool batched_ = true;
  mutable std::vector<std::uint32_t> order_;
  mutable std::vector<std::uint32_t> indices_;
  mutable std::vector<Batch2D> batches_;
};

}  // namespace engine
