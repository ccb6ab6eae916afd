/*
 * Reads the tab-separated terms table and keeps it as columns of languages and rows of cells.
 * Parse goes line by line through three stages: the language names, then their locale codes, then
 * one row per term; blank lines and lines starting with # may stand anywhere between. It stops at
 * the first error with a message naming the source and, where one applies, the line. languages_,
 * codes_ and the cells of each row share one column index, which LanguageIndex finds from a name
 * and Find uses; SetColumn must grow all three together.
 */
#include "engine/services/localization/LocalizationTable.h"

#include <algorithm>

#include "engine/core/Utf8.h"
#include "engine/services/common/AtomicFile.h"

namespace engine {
namespace {

bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }

// "en", "por", "pt_BR".
bool IsLocaleCode(std::string_view code) {
  // Without an underscore, find gives npos and substr takes the whole code, so "en" is tested as a
  // language alone. "pt_BR" splits into "pt" and "BR"; "pt_br" and "pt_" are refused.
  const std::size_t underscore = code.find('_');
  const std::string_view language = code.substr(0, underscore);
  if (language.size() < 2 || language.size() > 3 || !std::all_of(language.begin(), language.end(), IsLower)) {
    return false;
  }
  if (underscore == std::string_view::npos) return true;
  const std::string_view region = code.substr(underscore + 1);
  return region.size() == 2 && IsUpper(region[0]) && IsUpper(region[1]);
}

// Gives one field more than there are tabs, empty ones included: "PLAY", two tabs and "Jouer" make
// three fields with an empty middle one. The views point into `line`, so its text must outlive
// them.
std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

// The cell's text with its escapes resolved; nothing, with `bad` naming the escape, when one
// is unknown.
std::optional<std::string> Unescape(std::string_view cell, std::string& bad) {
  std::string out;
  out.reserve(cell.size());
  for (std::size_t i = 0; i < cell.size(); ++i) {
    if (cell[i] != '\\') {
      out += cell[i];
      continue;
    }
    // '\0' stands for a backslash with nothing after it. It cannot be mistaken for a character of
    // the cell, since Parse refuses NUL bytes before it calls this.
    const char next = i + 1 < cell.size() ? cell[i + 1] : '\0';
    switch (next) {
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case '\\': out += '\\'; break;
      default: bad = next == '\0' ? std::string("\\ at the end") : std::string("\\") + next; return std::nullopt;
    }
    // Skips the escaped character, so a doubled backslash followed by n yields a backslash and an
    // n, not a line break.
    ++i;
  }
  return out;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

Result<LocalizationTable> LocalizationTable::Parse(std::string_view text, const std::string& source) {
  // An UTF-8 byte order mark would otherwise become part of the first field, which then would not
  // equal "term".
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  LocalizationTable table;
  // Where each term was first defined, kept only to name that line when the term comes again.
  std::map<std::string, int, std::less<>> termLines;
  bool haveHeader = false;
  bool haveCodes = false;
  int lineNumber = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // A line break is always found before text.size(), so equality means that none was found. A
    // text that does end in one leaves the loop with no extra empty line.
    const bool lastLineCut = end == text.size();
    start = end + 1;
    ++lineNumber;
    // Accepts Windows line ends; the carriage return would otherwise stick to the last cell.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string at = source + ":" + std::to_string(lineNumber) + ": ";
    const std::vector<std::string_view> fields = SplitTabs(line);
    // A column's number, and its language once the header has named it.
    auto column = [&](std::size_t c) {
      // Numbers are 1-based with the term column as 1: index 2 reads "column 3 (French): " when
      // French is the second language. Index 0 and indexes past the last language get the number
      // alone.
      std::string name = "column " + std::to_string(c + 1);
      if (haveHeader && c >= 1 && c <= table.languages_.size()) name += " (" + table.languages_[c - 1] + ")";
      return name + ": ";
    };
    // Every line ends with a line break, so a file cut short is told from a complete one.
    if (lastLineCut) {
      return Fail(at + column(fields.size() - 1) +
                  "the file ends inside this line, with no line break: is it cut short?");
    }
    // Comes before comments are skipped, so a NUL byte is reported in a comment line too.
    for (std::size_t c = 0; c < fields.size(); ++c) {
      if (fields[c].find('\0') != std::string_view::npos)
        return Fail(at + column(c) + "a NUL byte: is the file damaged?");
    }
    // Counted in lineNumber before being skipped, so messages give the line an editor shows.
    if (line.empty() || line.front() == '#') continue;

    if (!IsValidUtf8(line)) return Fail(at + "not valid UTF-8");

    if (!haveHeader) {
      if (fields[0] != "term")
        return Fail(at + "the first line must be \"term\", then the language names, tab-separated");
      if (fields.size() < 2) return Fail(at + "no language columns");
      for (std::size_t c = 1; c < fields.size(); ++c) {
        if (fields[c].empty()) return Fail(at + column(c) + "empty language name");
        // Names must differ because LanguageIndex finds a column by its name and stops at the
        // first match; a second column of that name could not be reached.
        if (table.LanguageIndex(fields[c]))
          return Fail(at + column(c) + "language " + Quoted(fields[c]) + " appears twice");
        table.languages_.emplace_back(fields[c]);
      }
      haveHeader = true;
      continue;
    }

    if (!haveCodes) {
      if (fields[0] != "locale") {
        return Fail(at + "the second line must be \"locale\", then one locale code per language, tab-separated");
      }
      if (fields.size() - 1 != table.languages_.size()) {
        return Fail(at + std::to_string(fields.size() - 1) + " locale codes for " +
                    std::to_string(table.languages_.size()) + " languages");
      }
      for (std::size_t c = 1; c < fields.size(); ++c) {
        const std::string& language = table.languages_[c - 1];
        if (!IsLocaleCode(fields[c])) {
          return Fail(at + "language " + Quoted(language) + ": locale code " + Quoted(fields[c]) +
                      " is not like \"de\" or \"pt_BR\"");
        }
        // Codes are unique among the columns of a file, so a locale's exact match cannot depend on
        // column order.
        const auto same = std::find(table.codes_.begin(), table.codes_.end(), fields[c]);
        if (same != table.codes_.end()) {
          return Fail(at + "language " + Quoted(language) + ": locale code " + Quoted(fields[c]) + " is also " +
                      Quoted(table.languages_[static_cast<std::size_t>(same - table.codes_.begin())]) + "'s");
        }
        table.codes_.emplace_back(fields[c]);
      }
      haveCodes = true;
      continue;
    }

    const std::string_view term = fields[0];
    if (term.empty()) return Fail(at + "empty term name");
    // Lookups compare the whole name, so a stray space would make a term that callers cannot find
    // as they write it.
    if (term.front() == ' ' || term.back() == ' ')
      return Fail(at + "term " + Quoted(term) + ": spaces around the name");
    const std::string atTerm = at + "term " + Quoted(term) + ": ";
    if (const auto earlier = termLines.find(term); earlier != termLines.end()) {
      return Fail(atTerm + "already defined on line " + std::to_string(earlier->second));
    }
    // Every row has a cell for every language (an empty one where a text is still missing), so
    // a lost tab is not read as a column shift or a blank text.
    if (fields.size() - 1 != table.languages_.size()) {
      const std::string counts = std::to_string(fields.size() - 1) + " translations for " +
                                 std::to_string(table.languages_.size()) + " languages";
      // fields.size() is the index of the first absent cell. With three languages, a term and one
      // translation make 2 fields, so column 3 is reported, with the second language's name.
      if (fields.size() - 1 < table.languages_.size())
        return Fail(atTerm + column(fields.size()) + "missing (" + counts + ")");
      // The first surplus column has no language: with two languages it is column 4, given by its
      // number alone.
      return Fail(atTerm + column(table.languages_.size() + 1) + "beyond the last language (" + counts + ")");
    }
    std::vector<std::string> cells(table.languages_.size());
    for (std::size_t c = 1; c < fields.size(); ++c) {
      std::string bad;
      std::optional<std::string> cell = Unescape(fields[c], bad);
      // Only translations are unescaped; term and language names are taken as written, so a
      // backslash in them stays.
      if (!cell) return Fail(atTerm + table.languages_[c - 1] + ": unknown escape " + bad + " (use \\n, \\t or \\\\)");
      cells[c - 1] = std::move(*cell);
    }
    termLines.emplace(term, lineNumber);
    // terms_ keeps the order of the file, while rows_ is sorted by term for lookup; a new term has
    // to enter both.
    table.terms_.emplace_back(term);
    table.rows_.emplace(std::string(term), std::move(cells));
  }
  // Reached for an empty text and for one with nothing but blank lines and comments.
  if (!haveHeader) return Fail(source + ": empty; the first line must be \"term\", then the language names");
  if (!haveCodes) return Fail(source + ": no \"locale\" line after the language names");
  return table;
}

Result<LocalizationTable> LocalizationTable::Load(const std::filesystem::path& file) {
  const Result<std::string> text = ReadWholeFile(file);
  if (!text) return text.TakeFailure();
  return Parse(*text, file.string());
}

std::optional<std::size_t> LocalizationTable::LanguageIndex(std::string_view name) const {
  const auto found = std::find(languages_.begin(), languages_.end(), name);
  if (found == languages_.end()) return std::nullopt;
  return static_cast<std::size_t>(found - languages_.begin());
}

// Gives null for an unknown term or a column out of range, and a pointer to an empty string for a
// blank cell, so callers can tell them apart. The pointer refers to the table's own cell: it must
// not be kept across a change to the table.
const std::string* LocalizationTable::Find(std::string_view term, std::size_t language) const {
  const auto row = rows_.find(term);
  if (row == rows_.end() || language >= row->second.size()) return nullptr;
  return &row->second[language];
}

// Makes the column hold exactly `terms`, adding the language at the end if it is new. Translations
// are stored as given, with no escapes resolved and none of Parse's checks.
void LocalizationTable::SetColumn(const std::string& language,
                                  const std::map<std::string, std::string, std::less<>>& terms) {
  std::size_t column = 0;
  if (const auto index = LanguageIndex(language)) {
    column = *index;
  } else {
    column = languages_.size();
    languages_.push_back(language);
    // A language added this way has an empty locale code, which keeps codes_ in step with
    // languages_.
    codes_.emplace_back();
    // Existing rows get a cell for the new column before it is indexed below.
    for (auto& [term, cells] : rows_) cells.emplace_back();
  }
  // Clears first, so terms absent from `terms` do not keep their old translation.
  for (auto& [term, cells] : rows_) cells[column].clear();
  for (const auto& [term, translation] : terms) {
    auto row = rows_.find(term);
    if (row == rows_.end()) {
      terms_.push_back(term);
      // A new row starts with an empty cell for each language, so the term exists in the other
      // columns too but has no text there.
      row = rows_.emplace(term, std::vector<std::string>(languages_.size())).first;
    }
    row->second[column] = translation;
  }
}

}  // namespace engine
