/*
 * Finds localization keys in C++ text by looking at identifiers and what follows them, without
 * parsing the language. FindTermKeys does this for one text, and FindTermKeysUnder applies it to
 * the source files of a directory tree and adds the place of each key. Comments are scanned like
 * code, so a call form written in one counts too.
 */
#include "tests/game/localization/TermKeys.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <sstream>

namespace testing_support {
namespace {

// The cast matters for bytes above 127: a negative char passed to isalnum is undefined behaviour.
bool IsIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

std::size_t SkipSpace(std::string_view text, std::size_t at) {
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])) != 0) ++at;
  return at;
}

// The string literal opening at `at` (a '"'), its escapes resolved; nothing when it does not
// close on its line.
std::optional<std::string> Literal(std::string_view text, std::size_t at) {
  std::string out;
  for (std::size_t i = at + 1; i < text.size() && text[i] != '\n'; ++i) {
    if (text[i] == '"') return out;
    // Steps over the backslash, so that an escaped quote is added to the key and does not end it.
    if (text[i] == '\\' && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return std::nullopt;
}

}  // namespace

std::vector<TermKey> FindTermKeys(std::string_view source) {
  std::vector<TermKey> keys;
  int line = 1;
  std::size_t i = 0;
  while (i < source.size()) {
    if (source[i] == '\n') ++line;
    // Goes on only at the first character of an identifier, so that a name is matched whole and
    // never from its middle.
    if (!IsIdentifierChar(source[i]) || (i > 0 && IsIdentifierChar(source[i - 1]))) {
      ++i;
      continue;
    }
    const std::size_t begin = i;
    while (i < source.size() && IsIdentifierChar(source[i])) ++i;
    const std::string_view name = source.substr(begin, i - begin);
    // Looks ahead with `at` and leaves `i` just behind the name, so line breaks skipped here are
    // still counted when the main loop reaches them.
    std::size_t at = SkipSpace(source, i);
    const bool call = at < source.size() && source[at] == '(' &&
                      (EndsWith(name, "Term") || EndsWith(name, "Translation") || EndsWith(name, "TranslationIn"));
    const bool assignment = name == "term" && at + 1 < source.size() && source[at] == '=' && source[at + 1] != '=';
    if (!call && !assignment) continue;
    at = SkipSpace(source, at + 1);
    if (at < source.size() && source[at] == '"') {
      if (std::optional<std::string> key = Literal(source, at)) keys.push_back({std::move(*key), line});
    }
  }
  return keys;
}

std::vector<TermKeyUse> FindTermKeysUnder(const std::filesystem::path& root) {
  std::vector<TermKeyUse> uses;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Relative to the parent of `root`, so the path keeps the root's own name, as in
    // "game/menus/Garage.h:12".
    const std::string relative = std::filesystem::relative(entry.path(), root.parent_path()).string();
    for (const TermKey& key : FindTermKeys(text.str())) {
      uses.push_back({key.key, relative + ":" + std::to_string(key.line)});
    }
  }
  std::sort(uses.begin(), uses.end(), [](const TermKeyUse& a, const TermKeyUse& b) { return a.where < b.where; });
  return uses;
}

}  // namespace testing_support
