#include "engine/core/Utf8.h"

namespace engine {
namespace {

// The character that starts at byte `at`: its code point and length when it is well formed;
// otherwise `valid` is false and `length` covers the bytes of the broken sequence, so that
// reading resumes at the first byte that did not belong to it.
struct Character {
  char32_t code = 0;
  std::size_t length = 1;
  bool valid = false;
};

Character CharacterAt(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return {lead, 1, true};
  std::size_t length = 0;
  char32_t code = 0;
  char32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, code = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code = lead & 0x07, minimum = 0x10000;
  } else {
    return {};
  }
  std::size_t taken = 1;
  for (; taken < length && at + taken < text.size(); ++taken) {
    const auto next = static_cast<unsigned char>(text[at + taken]);
    if ((next & 0xC0) != 0x80) break;
    code = (code << 6) | (next & 0x3F);
  }
  if (taken < length || code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    return {0, taken, false};
  }
  return {code, length, true};
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  constexpr char32_t kReplacement = 0xFFFD;
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const Character c = CharacterAt(text, i);
    out.push_back(c.valid ? c.code : kReplacement);
    i += c.length;
  }
  return out;
}

bool IsValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const Character c = CharacterAt(text, i);
    if (!c.valid) return false;
    i += c.length;
  }
  return true;
}

}  // namespace engine
