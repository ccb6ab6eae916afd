/*
 * Checks the path of text from bytes to quads: UTF-8 decoding, line layout, font loading, the
 * glyph atlas and the drawing of a finished layout. Layout needs only a font and a box, and its
 * result is a list of lines and of placed glyphs that name their line. Drawing then takes that
 * result together with an atlas, which supplies the glyph pictures. Most expectations are computed
 * from the font's own metrics or from a first layout, so they hold no fixed glyph widths.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/render/draw2d/Draw2D.h"
#include "engine/render/text/Font.h"
#include "engine/render/text/GlyphAtlas.h"
#include "engine/render/text/TextLayout.h"

namespace engine {
namespace {

TEST(Utf8Test, DecodesAndReplacesMalformedInput) {
  struct Case {
    const char* what;
    std::string bytes;
    std::u32string expected;
    // Kept apart from the decoded text, because a U+FFFD written out in the input is valid yet
    // decodes to the same character as a malformed sequence.
    bool valid;
  };
  // A malformed sequence yields one U+FFFD as a whole, not one per byte: the three surrogate bytes
  // ED A0 80 give a single character. The literal is split after \x80 because the following b is a
  // hex digit and would be read as part of the escape.
  const Case cases[] = {
      {"ascii", "Taxi", U"Taxi", true},
      {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x9A\x95", U"\u00E9\u20AC\U0001F695", true},
      {"a replacement character written out", "\xEF\xBF\xBD", U"\uFFFD", true},
      {"stray continuation byte",
       "a\x80"
       "b",
       U"a\uFFFDb", false},
      {"truncated sequence at the end", "a\xE2\x82", U"a\uFFFD", false},
      {"truncated sequence before ascii",
       "\xE2\x82"
       "z",
       U"\uFFFDz", false},
      {"overlong slash", "\xC0\xAF", U"\uFFFD", false},
      {"surrogate", "\xED\xA0\x80", U"\uFFFD", false},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD", false},
      {"invalid lead byte",
       "\xFF"
       "x",
       U"\uFFFDx", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeUtf8(c.bytes), c.expected) << c.what;
    EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << c.what;
  }
}

class TextLayoutTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so the helpers can dereference
  // font_ without checking it.
  void SetUp() override {
    font_ = DefaultFont();
    ASSERT_NE(font_, nullptr) << "the DejaVu fonts (fonts-dejavu-core) are needed";
  }
  TextLayoutResult Layout(std::string_view text, TextStyle style, glm::vec2 box) const {
    return LayoutText(*font_, text, style, box);
  }
  // The x of the first glyph and the end of the last visible one on a line.
  std::pair<float, float> LineExtent(const TextLayoutResult& r, int line) const {
    // The limits start inverted, so a line without visible glyphs returns 1e9 and -1e9 instead of
    // a plausible extent.
    float left = 1e9f, right = -1e9f;
    for (const PlacedGlyph& g : r.glyphs) {
      if (g.line != line || g.codepoint == U' ') continue;
      left = std::min(left, g.pen.x);
      // The right end is pen plus advance, not the edge of the ink, which makes it comparable with
      // a line's width.
      right = std::max(right, g.pen.x + font_->Advance(g.glyph, r.fontSize));
    }
    return {left, right};
  }
  const Font* font_ = nullptr;
};

TEST_F(TextLayoutTest, HorizontalAlignmentPlacesTheLineInTheBox) {
  const glm::vec2 box(600.0f, 100.0f);
  TextStyle style;
  style.size = 40.0f;
  const float width = Layout("Good ride", style, box).lines[0].width;
  ASSERT_GT(width, 100.0f);
  struct Case {
    HorizontalAlign align;
    float expectedLeft;
  };
  for (const Case& c : {Case{HorizontalAlign::Left, 0.0f}, Case{HorizontalAlign::Center, (600.0f - width) / 2},
                        Case{HorizontalAlign::Right, 600.0f - width}}) {
    style.horizontal = c.align;
    const TextLayoutResult r = Layout("Good ride", style, box);
    const auto [left, right] = LineExtent(r, 0);
    EXPECT_NEAR(left, c.expectedLeft, 0.01f);
    EXPECT_NEAR(right, c.expectedLeft + width, 0.01f);
  }
}

TEST_F(TextLayoutTest, VerticalAlignmentPlacesTheBlock) {
  TextStyle style;
  style.size = 30.0f;
  const glm::vec2 box(400.0f, 300.0f);
  const float lineHeight = font_->LineHeight(30.0f);
  style.vertical = VerticalAlign::Top;
  const float top = Layout("A\nB", style, box).lines[0].baseline;
  style.vertical = VerticalAlign::Middle;
  const TextLayoutResult middle = Layout("A\nB", style, box);
  style.vertical = VerticalAlign::Bottom;
  const float bottom = Layout("A\nB", style, box).lines[1].baseline;
  ASSERT_EQ(middle.lines.size(), 2u);
  EXPECT_NEAR(middle.lines[1].baseline - middle.lines[0].baseline, lineHeight, 0.01f);
  // Baselines grow downward from the top of the box. Two lines leave 300 - 2 * lineHeight spare,
  // and centring moves the block down by half of that. With bottom alignment the last line starts
  // at 300 - lineHeight, and its baseline lies as far below that start as the first line's does
  // below the box top.
  EXPECT_NEAR(middle.lines[0].baseline - top, (300.0f - 2 * lineHeight) / 2, 0.01f);
  EXPECT_NEAR(bottom, 300.0f - lineHeight + top, 0.01f);
  EXPECT_GT(top, font_->Ascent(30.0f) - 0.01f);  // the first line's ascenders fit in the box
}

TEST_F(TextLayoutTest, WrapsBetweenWordsAndBreaksLongWords) {
  TextStyle style;
  style.size = 20.0f;
  const float oneWord = Layout("level", style, {0, 0}).lines[0].width;
  // Room for two words a line.
  const float box = oneWord * 2.0f + font_->Advance(font_->GlyphIndex(U' '), 20.0f) * 1.5f;
  // Two words need one space between them; the other half space is slack, too little for a third
  // word. Five words therefore break as 2 + 2 + 1, which is three lines.
  const TextLayoutResult r = Layout("level level level level level", style, {box, 0});
  ASSERT_EQ(r.lines.size(), 3u);
  for (const TextLine& line : r.lines) EXPECT_LE(line.width, box + 0.01f);
  // Lines start with a word, not with the space that ended the previous line.
  for (int line = 0; line < 3; ++line) EXPECT_NEAR(LineExtent(r, line).first, 0.0f, 0.01f);

  const TextLayoutResult unwrapped = [&] {
    TextStyle noWrap = style;
    noWrap.wrap = false;
    return Layout("level level level level level", noWrap, {box, 0});
  }();
  EXPECT_EQ(unwrapped.lines.size(), 1u);

  // With no space to break at, the word has to be split between letters to keep within the box.
  const TextLayoutResult longWord = Layout("abcdefghijklmnopqrstuvwxyz", style, {oneWord, 0});
  EXPECT_GT(longWord.lines.size(), 2u);
  for (const TextLine& line : longWord.lines) EXPECT_LE(line.width, oneWord + 0.01f);
  EXPECT_EQ(longWord.glyphs.size(), 26u);  // nothing lost at the breaks
}

TEST_F(TextLayoutTest, NewlinesEmptyTextAndUnicode) {
  TextStyle style;
  // Empty text still has one line, so lines[0] exists for it too.
  const TextLayoutResult empty = Layout("", style, {100, 100});
  EXPECT_TRUE(empty.glyphs.empty());
  EXPECT_EQ(empty.lines.size(), 1u);
  EXPECT_EQ(Layout("a\n\nb", style, {100, 100}).lines.size(), 3u);
  // The carriage return must leave no glyph behind, so only a and b are counted.
  EXPECT_EQ(Layout("a\r\nb", style, {100, 100}).glyphs.size(), 2u);
  // A box width of zero has to mean no wrapping: this text has spaces, and a second line would
  // move the pen back to the left and break the check on pens below.
  const TextLayoutResult accented = Layout("Niveau réussi €", style, {0, 0});
  // Glyph index 0 is a font's slot for missing characters. The unary plus turns the char32_t into
  // a plain integer, so the message prints its hex code.
  for (const PlacedGlyph& g : accented.glyphs)
    EXPECT_NE(g.glyph, 0) << "missing glyph for U+" << std::hex << +g.codepoint;
  // Pens only move forward along a line.
  for (std::size_t i = 1; i < accented.glyphs.size(); ++i) {
    EXPECT_GT(accented.glyphs[i].pen.x, accented.glyphs[i - 1].pen.x);
  }
}

TEST_F(TextLayoutTest, SizeScalesLinearly) {
  TextStyle small, large;
  small.size = 18.0f;
  large.size = 36.0f;
  const float a = Layout("Cash 1200", small, {0, 0}).lines[0].width;
  const float b = Layout("Cash 1200", large, {0, 0}).lines[0].width;
  EXPECT_NEAR(b, 2.0f * a, 0.5f);
}

TEST(FontTest, LoadingFailuresNameTheFile) {
  const Result<std::unique_ptr<Font>> missing = Font::Load("/nonexistent-dir/Missing.ttf");
  ASSERT_FALSE(missing.Ok());
  EXPECT_NE(missing.Error().find("/nonexistent-dir/Missing.ttf"), std::string::npos);
  const Result<std::unique_ptr<Font>> junk =
      Font::FromMemory({'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'}, "junk.ttf");
  ASSERT_FALSE(junk.Ok());
  EXPECT_NE(junk.Error().find("junk.ttf"), std::string::npos);
  const Result<std::unique_ptr<Font>> empty = Font::FromMemory({}, "empty.ttf");
  EXPECT_FALSE(empty.Ok());
  ASSERT_NE(DefaultFont(), nullptr);
  // The default font's name doubles as a path that Load accepts. Loading that file again yields
  // another Id, so an Id stands for a loaded font and not for a file.
  const Result<std::unique_ptr<Font>> real = Font::Load(DefaultFont()->Name());
  ASSERT_TRUE(real.Ok()) << real.Error();
  EXPECT_NE((*real)->Id(), DefaultFont()->Id());
  EXPECT_GT((*real)->GlyphIndex(U'A'), 0);
}

TEST(GlyphAtlasTest, RasterizesOnceAndReportsFull) {
  log::SetQuiet(true);  // the full atlas is expected to say so
  const Font* font = DefaultFont();
  ASSERT_NE(font, nullptr);
  GlyphAtlas atlas(128, 128);
  const AtlasGlyph* a = atlas.Get(*font, font->GlyphIndex(U'A'));
  ASSERT_NE(a, nullptr);
  EXPECT_FALSE(a->blank);
  // The cell has a border of kPadding - kTrim on each side, so only a size beyond twice that
  // leaves room for the letter itself.
  EXPECT_GT(a->size.x, 2.0f * (GlyphAtlas::kPadding - GlyphAtlas::kTrim));
  // The same pointer has to come back, which shows that the second request found the stored entry.
  EXPECT_EQ(atlas.Get(*font, font->GlyphIndex(U'A')), a);
  const AtlasGlyph* space = atlas.Get(*font, font->GlyphIndex(U' '));
  ASSERT_NE(space, nullptr);
  EXPECT_TRUE(space->blank);
  // The field has its outline inside the glyph's cell.
  int inside = 0;
  // Texture coordinates times the atlas side of 128 give the cell's texel bounds; in the loop,
  // values above 128 count as inside the outline.
  const glm::ivec2 p0 = glm::ivec2(a->uvMin * 128.0f), p1 = glm::ivec2(a->uvMax * 128.0f);
  for (int y = p0.y; y < p1.y; ++y) {
    for (int x = p0.x; x < p1.x; ++x) inside += atlas.Pixels()[y * 128 + x] > 128 ? 1 : 0;
  }
  EXPECT_GT(inside, 20);
  // A small atlas fills up; then glyphs are refused rather than overwritten.
  const AtlasGlyph* last = a;
  // Stops at the first refusal. The letters up to Z must be more than a 128x128 atlas can hold, or
  // last stays non-null and the check fails.
  for (char32_t c = U'B'; c <= U'Z' && last != nullptr; ++c) last = atlas.Get(*font, font->GlyphIndex(c));
  EXPECT_EQ(last, nullptr);
  log::SetQuiet(false);
}

TEST(Draw2DTest, TextSitsInsideItsBoxAndScalesWithIt) {
  const Font* font = DefaultFont();
  ASSERT_NE(font, nullptr);
  GlyphAtlas atlas;
  TextStyle style;
  style.size = 40.0f;
  style.horizontal = HorizontalAlign::Center;
  style.vertical = VerticalAlign::Middle;
  const TextLayoutResult layout = LayoutText(*font, "Taxi", style, {300, 100});
  // Draws the one shared layout into a fresh Draw2D and returns the corners of the area its
  // vertices span.
  auto bounds = [&](float scale) {
    Draw2D ui;
    ui.DrawText(*font, atlas, layout, glm::vec2(100.0f, 500.0f), glm::vec4(1.0f), scale);
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const Vertex2D& v : ui.Vertices()) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
    }
    return std::make_pair(lo, hi);
  };
  const auto [lo, hi] = bounds(1.0f);
  // Inside the 300x100 box whose top left is (100, 500), y up (the field's padding may overhang).
  const float pad = (GlyphAtlas::kPadding - GlyphAtlas::kTrim) * 40.0f / GlyphAtlas::kBaseSize + 1.0f;
  EXPECT_GE(lo.x, 100.0f - pad);
  EXPECT_LE(hi.x, 400.0f + pad);
  EXPECT_GE(lo.y, 400.0f - pad);
  EXPECT_LE(hi.y, 500.0f + pad);
  EXPECT_NEAR((lo.x + hi.x) / 2, 250.0f, 6.0f);  // centred
  // Only the drawing scale differs here, so the extent doubles without a second layout.
  const auto [lo2, hi2] = bounds(2.0f);
  EXPECT_NEAR(hi2.x - lo2.x, 2.0f * (hi.x - lo.x), 1.0f);
}

}  // namespace
}  // namespace engine
