#pragma once
// Translations of terms: a table with a column per language (LocalizationTable.h), the enabled
// languages in the table's column order, a current language chosen by name and remembered
// between runs, and lookups that answer the empty text where a translation is missing (each
// missing term is logged once per language).
//
// The current language is kept in the data directory's file "language" (its name, one line).
// When nothing is stored, the user's locale chooses: the first language whose locale code
// matches it ("pt_BR" first, then "pt"), else the first enabled language.
//
// Asking for a term from code: pass the key as a string literal straight to a function whose
// name ends in "Term", "Translation" or "TranslationIn" — Term("PLAY"),
// Localization::Main().GetTranslation("Loading Ad"), LocalizedText::SetTerm("BACK") — or assign
// a literal to a `term` field. The game's tests find every key written that way in the game's
// sources and check it against the table, so a key missing from the table fails a test.
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Result.h"
#include "engine/services/localization/LocalizationTable.h"

namespace engine {

struct TranslationOptions {
  // Reorder right-to-left script for a left-to-right text renderer, keeping runs of digits in
  // reading order. Only a right-to-left column needs it; the enabled languages are all
  // left-to-right, so the options change nothing today. Callers still state what they need.
  bool fixRightToLeft = true;
  bool keepNumbersLeftToRight = true;
};

struct LocalizationSettings {
  std::filesystem::path table;        // the terms table file
  std::filesystem::path dataDir;      // where the current language is kept; empty: not kept
  std::optional<std::string> locale;  // the user's locale; unset: UserLocale()
};

class Localization {
 public:
  static constexpr const char* kLanguageFile = "language";
  // Where a game keeps its table, under its content folder, unless it says otherwise.
  static constexpr const char* kDefaultTableFile = "localization/terms.tsv";

  // The instance the game uses.
  static Localization& Main();

  Localization() = default;
  Localization(const Localization&) = delete;
  Localization& operator=(const Localization&) = delete;

  // Loads the table and picks the current language (the stored one, else the locale's). On a
  // failure (a message naming the file, the line, the term and the field) nothing changes.
  Status Configure(const LocalizationSettings& settings);
  // The same with a table loaded already (settings.table is not read).
  void Configure(LocalizationTable table, const LocalizationSettings& settings);

  // Replaces the column of `language` (appended when new) with `terms`, without a file; the
  // first language added becomes current when none is. For tests and tools.
  void SetTranslations(const std::string& language, std::map<std::string, std::string, std::less<>> terms);

  // Makes an enabled language current and remembers it in the data directory. False, with a
  // log line, for a name that is not enabled; the current language then stays. Setting the
  // current language again changes nothing and raises nothing.
  bool SetCurrentLanguage(std::string_view language);
  // Empty while no language is enabled.
  std::string CurrentLanguage() const;
  // The enabled language names, in the table's order.
  std::vector<std::string> Languages() const;

  // The translation of `term` in the current language; empty when the term is missing or its
  // cell is empty.
  std::string GetTranslation(std::string_view term, TranslationOptions options = {}) const;
  // The translation of `term` in the column of `language`; empty when either is missing.
  std::string GetTranslationIn(std::string_view term, std::string_view language, TranslationOptions options = {}) const;
  bool HasTerm(std::string_view term) const;

  // The enabled language a locale such as "de_DE.UTF-8" asks for; the first enabled language
  // when none matches ("C", "POSIX", empty, unknown); empty while none is enabled.
  std::string LanguageForLocale(std::string_view locale) const;

  // Back to nothing: no table, no current language, nothing kept. Raises nothing.
  void Clear();

  // Raised, with the current language, after the current language changed or the table was
  // replaced (Configure, SetTranslations): texts on screen re-translate themselves on it.
  Event<const std::string&> onLanguageChanged;

 private:
  // The cell, or empty with a log line the first time a term is missing in a language.
  std::string Lookup(std::string_view term, std::string_view language) const;

  mutable std::mutex mutex_;
  LocalizationTable table_;
  std::string current_;
  std::filesystem::path dataDir_;
  mutable std::set<std::pair<std::string, std::string>> reported_;  // (language, term)
};

// The user's message locale: LC_ALL, else LC_MESSAGES, else LANG (the first that is set and
// not empty); empty when none is.
std::string UserLocale();

// The translation of `term` in the current language of Localization::Main(); the usual way for
// game code to ask for a text, with the key as a string literal.
std::string Term(std::string_view term, TranslationOptions options = {});

}  // namespace engine
