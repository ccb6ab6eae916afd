#pragma once
// The terms table: one row per term, one column per language, read from a tab-separated UTF-8
// file:
//
//   term<TAB>English<TAB>German<TAB>...     line 1: "term", then the language names in order
//   locale<TAB>en<TAB>de<TAB>...            line 2: "locale", then each language's locale code
//   Level<TAB>LEVEL<TAB>LEVEL<TAB>...       further lines: a term, then its translations
//
// Blank lines and lines that start with '#' are skipped. A cell writes a line break as \n, a
// tab as \t and a backslash as \\. Every row has one cell per language (an empty cell for a
// text not written yet), every line ends with a line break, and no cell holds a NUL byte, so
// that a damaged or cut file is refused rather than read as blank texts. A locale code is a
// language code of two or three lower-case letters, optionally followed by '_' and a
// two-letter upper-case region ("pt", "pt_BR").
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

class LocalizationTable {
 public:
  // `source` names the text in messages (usually the file's path).
  static Result<LocalizationTable> Parse(std::string_view text, const std::string& source);
  static Result<LocalizationTable> Load(const std::filesystem::path& file);

  // The language names, in column order.
  const std::vector<std::string>& Languages() const { return languages_; }
  // The locale code of column `language` (empty for a column added by SetColumn).
  const std::string& Code(std::size_t language) const { return codes_[language]; }
  std::optional<std::size_t> LanguageIndex(std::string_view name) const;
  // The terms in the order they were added.
  const std::vector<std::string>& Terms() const { return terms_; }
  bool HasTerm(std::string_view term) const { return rows_.find(term) != rows_.end(); }
  // The cell of `term` in column `language`; null when the table has no such term.
  const std::string* Find(std::string_view term, std::size_t language) const;

  // Replaces the column of `language` (appended when new) with `terms`; terms it does not
  // name are left empty in that column.
  void SetColumn(const std::string& language, const std::map<std::string, std::string, std::less<>>& terms);

 private:
  std::vector<std::string> languages_;
  std::vector<std::string> codes_;
  std::vector<std::string> terms_;
  std::map<std::string, std::vector<std::string>, std::less<>> rows_;  // one cell per language
};

}  // namespace engine
