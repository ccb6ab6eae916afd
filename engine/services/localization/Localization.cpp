/*
 * Answers lookups of terms in a current language, over a LocalizationTable guarded by one mutex.
 * Configure loads the table and takes the stored language, or else matches the user's locale to a
 * column; SetCurrentLanguage changes the choice and writes it to the data directory for the next
 * Configure. Changes are made under the lock, and onLanguageChanged is raised after it is
 * released, with a local copy of the name, because handlers are expected to call back in for their
 * texts and the mutex is not recursive.
 */
#include "engine/services/localization/Localization.h"

#include <cctype>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/services/common/AtomicFile.h"

namespace engine {
namespace {

std::string LanguagePart(std::string_view code) { return std::string(code.substr(0, code.find('_'))); }

// The language a locale asks for: exact code ("pt_BR"), then the language part ("pt"), then
// any region of that language; else the first one.
std::string MatchLocale(const LocalizationTable& table, std::string_view locale) {
  const std::vector<std::string>& languages = table.Languages();
  if (languages.empty()) return {};
  // Drops the encoding and modifier: "de_DE.UTF-8" becomes "de_DE", and "de_DE@euro" the same.
  std::string wanted(locale.substr(0, locale.find_first_of(".@")));
  for (char& c : wanted) c = c == '-' ? '_' : c;
  const std::size_t underscore = wanted.find('_');
  // Brings the case to that of the table's codes, so "PT-br" becomes "pt_BR". Without an
  // underscore the position is npos, larger than any index, and the whole text is lowered.
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    const auto c = static_cast<unsigned char>(wanted[i]);
    wanted[i] = static_cast<char>(i < underscore ? std::tolower(c) : std::toupper(c));
  }
  const std::string language = LanguagePart(wanted);
  if (language.empty()) return languages.front();
  for (std::size_t i = 0; i < languages.size(); ++i) {
    if (table.Code(i) == wanted) return languages[i];
  }
  for (std::size_t i = 0; i < languages.size(); ++i) {
    if (table.Code(i) == language) return languages[i];
  }
  // Reached when neither "pt_PT" nor "pt" is a column: a "pt_BR" column still serves, the leftmost
  // one if there are several regions.
  for (std::size_t i = 0; i < languages.size(); ++i) {
    if (LanguagePart(table.Code(i)) == language) return languages[i];
  }
  return languages.front();
}

// The language stored in `dataDir`, when there is one and it is enabled.
std::string StoredLanguage(const std::filesystem::path& dataDir, const LocalizationTable& table) {
  if (dataDir.empty()) return {};
  const std::filesystem::path file = dataDir / Localization::kLanguageFile;
  std::error_code ignored;
  if (!std::filesystem::exists(file, ignored)) return {};
  Result<std::string> read = ReadWholeFile(file);
  if (!read) {
    log::Warn("localization: ", read.Error(), "; using the locale's language");
    return {};
  }
  // SetCurrentLanguage ends the name with a line break, which must go before the name is compared.
  // Spaces at the front are kept and make the name unknown.
  std::string content = std::move(*read);
  while (!content.empty() && std::isspace(static_cast<unsigned char>(content.back()))) content.pop_back();
  if (!table.LanguageIndex(content)) {
    log::Warn("localization: ", file.string(), ": \"", content,
              "\" is not an enabled language; using the locale's language");
    return {};
  }
  return content;
}

}  // namespace

Localization& Localization::Main() {
  static Localization localization;
  return localization;
}

Status Localization::Configure(const LocalizationSettings& settings) {
  // Loaded into a local first, so a bad file leaves the table and language in use as they were.
  Result<LocalizationTable> table = LocalizationTable::Load(settings.table);
  if (!table) return table.TakeFailure();
  Configure(std::move(*table), settings);
  return Ok();
}

void Localization::Configure(LocalizationTable table, const LocalizationSettings& settings) {
  // The language is settled on the new table before it is moved into table_; this needs no lock,
  // as the table is still local.
  std::string current = StoredLanguage(settings.dataDir, table);
  const bool stored = !current.empty();
  const std::string locale = settings.locale ? *settings.locale : UserLocale();
  if (!stored) current = MatchLocale(table, locale);
  {
    std::lock_guard lock(mutex_);
    table_ = std::move(table);
    current_ = current;
    dataDir_ = settings.dataDir;
    // Warnings given for the old table say nothing about the new one, so a term missing again is
    // logged again.
    reported_.clear();
  }
  if (stored) {
    log::Info("localization: ", current, " (chosen before)");
  } else {
    log::Info("localization: ", current, " (from the locale \"", locale, "\")");
  }
  onLanguageChanged.Raise(current);
}

void Localization::SetTranslations(const std::string& language, std::map<std::string, std::string, std::less<>> terms) {
  std::string current;
  {
    std::lock_guard lock(mutex_);
    // Replaces the whole column: a term of the table that `terms` leaves out becomes empty in this
    // language.
    table_.SetColumn(language, terms);
    if (current_.empty()) current_ = language;
    current = current_;
    reported_.clear();
  }
  onLanguageChanged.Raise(current);
}

bool Localization::SetCurrentLanguage(std::string_view language) {
  std::string current;
  std::filesystem::path dataDir;
  {
    std::lock_guard lock(mutex_);
    if (!table_.LanguageIndex(language)) {
      log::Warn("localization: \"", language, "\" is not an enabled language; the language stays ", current_);
      return false;
    }
    // Returning here skips both the file write and the event.
    if (current_ == language) return true;
    current_ = language;
    current = current_;
    dataDir = dataDir_;
  }
  if (!dataDir.empty()) {
    // A failed write costs only the memory of the choice: the language has changed already, the
    // event is still raised and the result is true.
    if (const Status written = WriteFileAtomically(dataDir / kLanguageFile, current + "\n"); !written) {
      log::Warn("localization: the choice of ", current, " is not kept: ", written.Error());
    }
  }
  onLanguageChanged.Raise(current);
  return true;
}

std::string Localization::CurrentLanguage() const {
  std::lock_guard lock(mutex_);
  return current_;
}

std::vector<std::string> Localization::Languages() const {
  std::lock_guard lock(mutex_);
  return table_.Languages();
}

std::string Localization::GetTranslation(std::string_view term, TranslationOptions /*options*/) const {
  std::lock_guard lock(mutex_);
  return Lookup(term, current_);
}

std::string Localization::GetTranslationIn(std::string_view term, std::string_view language,
                                           TranslationOptions /*options*/) const {
  std::lock_guard lock(mutex_);
  return Lookup(term, language);
}

bool Localization::HasTerm(std::string_view term) const {
  std::lock_guard lock(mutex_);
  return table_.HasTerm(term);
}

std::string Localization::LanguageForLocale(std::string_view locale) const {
  std::lock_guard lock(mutex_);
  return MatchLocale(table_, locale);
}

void Localization::Clear() {
  std::lock_guard lock(mutex_);
  // The data directory goes as well, so a later SetCurrentLanguage writes no file until Configure
  // names one again.
  table_ = LocalizationTable();
  current_.clear();
  dataDir_.clear();
  reported_.clear();
}

// Callers must hold mutex_, since this reads table_ and adds to reported_. An empty cell counts as
// missing, like an unknown term or language, and the result is the empty text for all three.
std::string Localization::Lookup(std::string_view term, std::string_view language) const {
  const std::optional<std::size_t> column = table_.LanguageIndex(language);
  const std::string* cell = column ? table_.Find(term, *column) : nullptr;
  if (cell != nullptr && !cell->empty()) return *cell;
  // The insertion succeeds only for a new pair of language and term, so a text asked for each
  // frame logs one line, not one per frame.
  if (reported_.emplace(std::string(language), std::string(term)).second) {
    if (language.empty()) {
      log::Warn("localization: no current language for the term \"", term, "\"");
    } else if (!column) {
      log::Warn("localization: no language \"", language, "\" for the term \"", term, "\"");
    } else if (cell == nullptr) {
      log::Warn("localization: the term \"", term, "\" is not in the table");
    } else {
      log::Warn("localization: the term \"", term, "\" has no ", language, " translation");
    }
  }
  return {};
}

std::string UserLocale() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    // A variable that is set but empty is passed over, so LC_ALL="" with LANG=de_DE gives "de_DE".
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

std::string Term(std::string_view term, TranslationOptions options) {
  return Localization::Main().GetTranslation(term, options);
}

}  // namespace engine
