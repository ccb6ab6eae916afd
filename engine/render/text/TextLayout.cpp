/*
 * Turns UTF-8 text into pen positions in two passes. The first decodes the text, measures it word
 * by word and sorts the letters into lines, breaking at newlines and at the width limit. The
 * second runs over the finished lines, because the vertical alignment needs their number and the
 * horizontal alignment needs the width of the line. It works out pens with kerning, then shifts
 * them by the line's left edge and baseline.
 */
#include "engine/render/text/TextLayout.h"

#include <algorithm>

#include "engine/core/Utf8.h"
#include "engine/render/text/Font.h"

namespace engine {
namespace {

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

struct Item {
  char32_t codepoint;
  int glyph;
  float advance;
};

}  // namespace

TextLayoutResult LayoutText(const Font& font, std::string_view utf8, const TextStyle& style, glm::vec2 box) {
  const float size = style.size;
  const float maxWidth = style.wrap && box.x > 0.0f ? box.x : 0.0f;  // 0: no limit
  const std::u32string text = DecodeUtf8(utf8);

  // Break into lines of items, then place them.
  std::vector<std::vector<Item>> lines(1);
  float lineWidth = 0.0f;
  int previousGlyph = -1;
  std::size_t i = 0;
  while (i < text.size()) {
    const char32_t c = text[i];
    // Dropped, so a carriage return followed by a newline makes one line break.
    if (c == U'\r') {
      ++i;
      continue;
    }
    if (c == U'\n') {
      lines.emplace_back();
      lineWidth = 0.0f;
      previousGlyph = -1;
      ++i;
      continue;
    }
    // A word: letters up to the next space or newline, with the spaces that follow it.
    std::size_t end = i;
    while (end < text.size() && !IsSpace(text[end]) && text[end] != U'\n') ++end;
    std::vector<Item> word;
    float wordWidth = 0.0f;
    int glyphBefore = previousGlyph;
    for (std::size_t k = i; k < end; ++k) {
      if (text[k] == U'\r') continue;
      const int glyph = font.GlyphIndex(text[k]);
      const float kern = glyphBefore >= 0 ? font.Kerning(glyphBefore, glyph, size) : 0.0f;
      word.push_back(Item{text[k], glyph, font.Advance(glyph, size)});
      wordWidth += word.back().advance + kern;
      glyphBefore = glyph;
    }
    // With a limit of 100, a line at 70 and a word of 40, the sum of 110 moves the word down. The
    // check for an empty line keeps an overlong word from leaving a blank line above it.
    if (maxWidth > 0.0f && !lines.back().empty() && lineWidth + wordWidth > maxWidth) {
      // The word goes to a new line; spaces that ended the old one stay there.
      lines.emplace_back();
      lineWidth = 0.0f;
    }
    for (const Item& item : word) {
      if (maxWidth > 0.0f && !lines.back().empty() && lineWidth + item.advance > maxWidth && wordWidth > maxWidth) {
        lines.emplace_back();  // a word wider than the box breaks between letters
        lineWidth = 0.0f;
      }
      lines.back().push_back(item);
      lineWidth += item.advance;
    }
    previousGlyph = word.empty() ? previousGlyph : word.back().glyph;
    i = end;
    // Spaces stay on the current line even past the limit. Tabs and U+3000 take the glyph and
    // advance of a plain space but keep their own code point.
    while (i < text.size() && IsSpace(text[i])) {
      const int glyph = font.GlyphIndex(U' ');
      lines.back().push_back(Item{text[i], glyph, font.Advance(glyph, size)});
      lineWidth += lines.back().back().advance;
      previousGlyph = glyph;
      ++i;
    }
  }

  TextLayoutResult result;
  result.fontSize = size;
  const float lineHeight = font.LineHeight(size) * style.lineSpacing;
  // The list of lines starts with one entry, so empty text still has the height of one line.
  const float blockHeight = lineHeight * static_cast<float>(lines.size());
  float top = 0.0f;
  // In a box 100 high, a block of 40 starts at 30 for the middle and at 60 for the bottom. A block
  // taller than the box gets a negative top and sticks out above it.
  if (style.vertical == VerticalAlign::Middle) top = (box.y - blockHeight) * 0.5f;
  if (style.vertical == VerticalAlign::Bottom) top = box.y - blockHeight;
  // Leading spread evenly above and below the glyphs.
  const float ascent = font.Ascent(size) + (lineHeight - font.Ascent(size) - font.Descent(size)) * 0.5f;

  for (std::size_t lineIndex = 0; lineIndex < lines.size(); ++lineIndex) {
    const std::vector<Item>& items = lines[lineIndex];
    // Pen positions with kerning, and the width up to the last non-space.
    std::vector<float> pens;
    float x = 0.0f;
    float width = 0.0f;
    for (std::size_t k = 0; k < items.size(); ++k) {
      if (k > 0) x += font.Kerning(items[k - 1].glyph, items[k].glyph, size);
      pens.push_back(x);
      x += items[k].advance;
      // Trailing spaces get pens but do not count here, so centred and right-aligned lines are
      // placed by their visible text. A line of spaces has width 0.
      if (!IsSpace(items[k].codepoint)) width = x;
    }
    TextLine line;
    line.width = width;
    line.baseline = top + ascent + lineHeight * static_cast<float>(lineIndex);
    if (style.horizontal == HorizontalAlign::Center) line.left = (box.x - width) * 0.5f;
    if (style.horizontal == HorizontalAlign::Right) line.left = box.x - width;
    for (std::size_t k = 0; k < items.size(); ++k) {
      result.glyphs.push_back(PlacedGlyph{items[k].codepoint, items[k].glyph,
                                          glm::vec2(line.left + pens[k], line.baseline), static_cast<int>(lineIndex)});
    }
    result.size.x = std::max(result.size.x, width);
    result.lines.push_back(line);
  }
  result.size.y = blockHeight;
  return result;
}

}  // namespace engine
