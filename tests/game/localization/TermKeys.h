#pragma once
// Finds the localization keys that source code asks for with string literals, in the call
// forms Localization.h documents: a function whose name ends in "Term", "Translation" or
// "TranslationIn" called with a literal first argument, or a literal assigned to a `term`.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

struct TermKey {
  std::string key;
  int line = 0;
};

std::vector<TermKey> FindTermKeys(std::string_view source);

struct TermKeyUse {
  std::string key;
  std::string where;  // "path:line"
};

// Every key in the *.cpp and *.h files under `root`, with where it is used.
std::vector<TermKeyUse> FindTermKeysUnder(const std::filesystem::path& root);

}  // namespace testing_support
