#pragma once
// The 2D layer the UI is drawn with: solid and rounded rectangles, textured rectangles and
// text, collected as vertices in screen pixels (origin bottom left, y up) and cut into batches
// wherever the kind of quad or the texture changes. The renderer draws the batches in order.
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Rect.h"
#include "engine/render/RenderIds.h"
#include "engine/render/text/TextLayout.h"

namespace engine {

class Font;
class GlyphAtlas;

struct Vertex2D {
  glm::vec2 position;
  glm::vec2 uv;
  glm::vec4 color;
  glm::vec2 local;   // offset from the rectangle's centre, pixels
  glm::vec4 shape;   // half width, half height, corner radius, mode (see Draw2D::Mode)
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

  void Clear();
  // Solid colour; radius rounds the corners (clamped to half the shorter side).
  void FillRect(const Rect& rect, glm::vec4 color, float radius = 0.0f);
  // A texture's uv rectangle (u0, v0, u1, v1; v0 at the top) tinted by colour.
  void TexturedRect(const Rect& rect, TextureId texture, glm::vec4 color, float radius = 0.0f,
                    glm::vec4 uv = glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
  // A laid-out text whose box has its top left at `topLeft`, scaled by `scale` (the layout's
  // pixels to screen pixels).
  void DrawText(const Font& font, GlyphAtlas& atlas, const TextLayoutResult& layout, glm::vec2 topLeft,
                glm::vec4 color, float scale = 1.0f);
  // Lays out and draws in one go; the box is in screen pixels.
  void DrawText(const Font& font, GlyphAtlas& atlas, std::string_view text, const TextStyle& style, const Rect& box,
                glm::vec4 color);

  const std::vector<Vertex2D>& Vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& Indices() const { return indices_; }
  const std::vector<Batch2D>& Batches() const { return batches_; }

 private:
  void Quad(const Rect& rect, glm::vec4 uv, glm::vec4 color, glm::vec4 shape, TextureId texture);

  std::vector<Vertex2D> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<Batch2D> batches_;
};

}  // namespace engine
