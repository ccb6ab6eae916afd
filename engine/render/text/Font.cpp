/*
 * Loads TrueType faces through stb_truetype and answers questions about their metrics and glyphs
 * in pixels. Load reads the bytes and hands them to FromMemory, which builds the object that holds
 * both the bytes and the parsed font info. The metric queries take font units from that info and
 * multiply them by Scale, so they keep no state between calls. DefaultFont loads the two shared
 * faces on first use and keeps them for the life of the process.
 */
#include "engine/render/text/Font.h"

#include <stb_truetype.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <mutex>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Atomic, so fonts made on different threads still get different ids.
std::atomic<int> nextFontId{1};

constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";

}  // namespace

// stb_truetype keeps a pointer into the font bytes instead of copying them, so data must stay
// alive and unchanged for as long as info is used.
struct Font::Impl {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;
};

Font::Font() : impl_(std::make_unique<Impl>()), id_(nextFontId++) {}
Font::~Font() = default;

Result<std::unique_ptr<Font>> Font::Load(const std::string& path) {
  // Opened at the end so that tellg gives the size; the seek back to 0 must come before the read.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return Fail("cannot open font file " + path);
  // Sized from the file, so the font's bytes are held without a doubling vector's spare room.
  const std::streamoff size = in.tellg();
  if (size < 0) return Fail("cannot read font file " + path);
  in.seekg(0);
  std::vector<unsigned char> data(static_cast<std::size_t>(size));
  if (!in.read(reinterpret_cast<char*>(data.data()), size)) return Fail("cannot read font file " + path);
  return FromMemory(std::move(data), path);
}

Result<std::unique_ptr<Font>> Font::FromMemory(std::vector<unsigned char> data, const std::string& name) {
  std::unique_ptr<Font> font(new Font());
  font->name_ = name;
  Impl& impl = *font->impl_;
  // Moved into place before stbtt_InitFont, which stores the buffer's address.
  impl.data = std::move(data);
  const int offset = impl.data.size() >= 4 ? stbtt_GetFontOffsetForIndex(impl.data.data(), 0) : -1;
  if (offset < 0 || !stbtt_InitFont(&impl.info, impl.data.data(), offset))
    return Fail(name + " is not a TrueType font");
  stbtt_GetFontVMetrics(&impl.info, &impl.ascent, &impl.descent, &impl.lineGap);
  return font;
}

float Font::Scale(float size) const { return stbtt_ScaleForMappingEmToPixels(&impl_->info, size); }
float Font::Ascent(float size) const { return static_cast<float>(impl_->ascent) * Scale(size); }
// stb_truetype gives the descent as a negative number, hence the sign flip: -200 units at a scale
// of 0.05 give 10 pixels.
float Font::Descent(float size) const { return static_cast<float>(-impl_->descent) * Scale(size); }
float Font::LineHeight(float size) const {
  return static_cast<float>(impl_->ascent - impl_->descent + impl_->lineGap) * Scale(size);
}

int Font::GlyphIndex(char32_t codepoint) const {
  return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint));
}

float Font::Advance(int glyph, float size) const {
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&impl_->info, glyph, &advance, &bearing);
  return static_cast<float>(advance) * Scale(size);
}

float Font::Kerning(int left, int right, float size) const {
  return static_cast<float>(stbtt_GetGlyphKernAdvance(&impl_->info, left, right)) * Scale(size);
}

Font::Sdf Font::GlyphSdf(int glyph, float size, int padding) const {
  Sdf sdf;
  const float onEdge = 128.0f;
  // With a padding of 6 the value drops by about 21.3 a pixel and reaches 0 six pixels outside the
  // outline.
  unsigned char* pixels =
      stbtt_GetGlyphSDF(&impl_->info, Scale(size), glyph, padding, static_cast<unsigned char>(onEdge),
                        onEdge / static_cast<float>(padding), &sdf.width, &sdf.height, &sdf.offsetX, &sdf.offsetY);
  if (pixels == nullptr) return Sdf{};
  // Copied out so that stb's own buffer can be freed here.
  sdf.pixels.assign(pixels, pixels + static_cast<std::size_t>(sdf.width) * static_cast<std::size_t>(sdf.height));
  stbtt_FreeSDF(pixels, nullptr);
  return sdf;
}

const Font* DefaultFont(bool bold) {
  static std::once_flag once;
  static std::unique_ptr<Font> regular;
  static std::unique_ptr<Font> heavy;
  std::call_once(once, [] {
    if (auto font = Font::Load(std::string(kFontDir) + "DejaVuSans.ttf")) {
      regular = std::move(*font);
    } else {
      log::Error("text cannot be drawn: ", font.Error());
    }
    if (auto font = Font::Load(std::string(kFontDir) + "DejaVuSans-Bold.ttf")) {
      heavy = std::move(*font);
    } else {
      log::Warn("bold text falls back to the regular face: ", font.Error());
    }
  });
  // Without the bold face a bold request gets the regular one, which may be null as well. The font
  // stays owned here, so callers must not delete it.
  return bold && heavy ? heavy.get() : regular.get();
}

}  // namespace engine
