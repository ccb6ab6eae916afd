#include "tests/game/localization/TermKeys.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace testing_support {
namespace {

std::string Unescape(std::string_view literal) {
  std::string out;
  for (std::size_t i = 0; i < literal.size(); ++i) {
    if (literal[i] == '\\' && i + 1 < literal.size()) ++i;
    out += literal[i];
  }
  return out;
}

}  // namespace

std::vector<TermKey> FindTermKeys(std::string_view source) {
  static const std::regex pattern(
      R"re((?:\w*(?:Term|Translation|TranslationIn)\s*\(\s*|\bterm\s*=\s*)"((?:[^"\\\n]|\\.)*)")re");
  std::vector<TermKey> keys;
  const std::string text(source);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it) {
    const auto offset = static_cast<std::ptrdiff_t>(it->position(0));
    const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + offset, '\n'));
    keys.push_back({Unescape((*it)[1].str()), line});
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
    const std::string relative = std::filesystem::relative(entry.path(), root.parent_path()).string();
    for (const TermKey& key : FindTermKeys(text.str())) {
      uses.push_back({key.key, relative + ":" + std::to_string(key.line)});
    }
  }
  std::sort(uses.begin(), uses.end(), [](const TermKeyUse& a, const TermKeyUse& b) { return a.where < b.where; });
  return uses;
}

}  // namespace testing_support
