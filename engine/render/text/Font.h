#pragma once
// A TrueType font read with stb_truetype: metrics for layout and glyph outlines for the atlas.
// Sizes are em sizes in pixels (a font size of 36 makes the em square 36 pixels tall).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

class Font {
 public:
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Fails, naming the file, when it cannot be read or is not a font.
  static Result<std::unique_ptr<Font>> Load(const std::string& path);
  static Result<std::unique_ptr<Font>> FromMemory(std::vector<unsigned char> data, const std::string& name);

  const std::string& Name() const { return name_; }
  // Distinct for every font loaded in this process (atlas keys).
  int Id() const { return id_; }

  float Scale(float size) const;    // font units to pixels
  float Ascent(float size) const;   // above the baseline, positive
  float Descent(float size) const;  // below the baseline, positive
  float LineHeight(float size) const;
  // 0 (the font's "missing" glyph) when the font has no glyph for the code point.
  int GlyphIndex(char32_t codepoint) const;
  float Advance(int glyph, float size) const;
  float Kerning(int left, int right, float size) const;

  // A signed distance field of the glyph at `size`: one byte a pixel, 128 on the outline,
  // falling by `128 / padding` a pixel outside. Empty for blank glyphs (space).
  struct Sdf {
    int width = 0, height = 0;
    int offsetX = 0, offsetY = 0;  // bitmap top left from the pen on the baseline, y down
    std::vector<unsigned char> pixels;
  };
  Sdf GlyphSdf(int glyph, float size, int padding) const;

 private:
  struct Impl;
  Font();
  std::unique_ptr<Impl> impl_;
  std::string name_;
  int id_;
};

// The DejaVu faces the UI uses, loaded once; nullptr (logged once) when the file is missing.
const Font* DefaultFont(bool bold = false);

}  // namespace engine
