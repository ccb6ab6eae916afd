#pragma once
// Lays a UTF-8 text out in a box: lines broken at newlines and, when wrapping, between words
// (a word longer than the box is broken between letters), each line aligned left, centred or
// right, the block aligned top, middle or bottom. Box space: origin top left, y down, pixels.
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Font;

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextStyle {
  float size = 36.0f;  // em size, pixels
  HorizontalAlign horizontal = HorizontalAlign::Left;
  VerticalAlign vertical = VerticalAlign::Top;
  bool wrap = true;
  float lineSpacing = 1.0f;
  bool operator==(const TextStyle&) const = default;
};

struct PlacedGlyph {
  char32_t codepoint;
  int glyph;
  glm::vec2 pen;  // the glyph's origin on the baseline
  int line;
};

struct TextLine {
  float width = 0.0f;  // without trailing spaces
  float baseline = 0.0f;
  float left = 0.0f;
};

struct TextLayoutResult {
  std::vector<PlacedGlyph> glyphs;  // visible and blank glyphs, in text order, newlines left out
  std::vector<TextLine> lines;
  glm::vec2 size{0.0f};  // width of the widest line, height of all lines
  float fontSize = 0.0f;
};

TextLayoutResult LayoutText(const Font& font, std::string_view utf8, const TextStyle& style, glm::vec2 box);

}  // namespace engine
