/*
 * Checks translations on their way from table text to a label on screen. The first tests parse
 * tab-separated text, whose first two content lines name the languages and their locale codes, and
 * expect either the cells or an error naming the spot. The next group configures a Localization
 * from a scratch directory: a language stored there wins over the locale, and switching languages
 * stores the choice. The last group uses the shared instance from Localization::Main(), which
 * LocalizedText components listen to; it is cleared after each test so that no table or language
 * leaks into the next.
 */
#include "engine/services/localization/Localization.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "engine/core/World.h"
#include "engine/services/localization/LocalizedText.h"
#include "engine/ui/Widgets.h"
#include "tests/support/ScratchDirTest.h"

namespace engine {
namespace {

// --- the table file ---------------------------------------------------------------------------

struct GoodTable {
  const char* name;
  std::string text;
  std::vector<std::string> languages;
  std::string term;
  std::vector<std::string> cells;  // the term's cell in each language
};

TEST(LocalizationTableTest, ReadsGoodFiles) {
  // Comment and blank lines are skipped, and only the first two remaining lines are special, so
  // "locale" is an ordinary term after them. In the escapes row the C++ literal doubles each
  // backslash: the file holds a backslash and an n, which the parser turns into a line break.
  const std::vector<GoodTable> cases = {
      {"minimal", "term\tEnglish\nlocale\ten\nHello\tHello\n", {"English"}, "Hello", {"Hello"}},
      {"comments, blank lines, CRLF and a byte-order mark",
       "\xEF\xBB\xBF# greetings\r\n\r\nterm\tA\tB\r\nlocale\ten\tde\r\n# more\r\n\r\nHi\tHi\tHallo\r\n",
       {"A", "B"},
       "Hi",
       {"Hi", "Hallo"}},
      {"an empty cell in the middle",
       "term\tA\tB\tC\nlocale\ten\tde\tfr\nHi\tHi\t\tSalut\n",
       {"A", "B", "C"},
       "Hi",
       {"Hi", "", "Salut"}},
      {"escapes",
       "term\tA\tB\nlocale\ten\tpt_BR\nTwo\tone\\ntwo\ta\\\\b\\tc\n",
       {"A", "B"},
       "Two",
       {"one\ntwo", "a\\b\tc"}},
      {"a term that looks like the header", "term\tA\nlocale\ten\nlocale\tLocale\n", {"A"}, "locale", {"Locale"}},
      {"non-Latin scripts",
       "term\tTurkish\tRussian\nlocale\ttr\tru\nStart\tBAŞLA\tПУСК\n",
       {"Turkish", "Russian"},
       "Start",
       {"BAŞLA", "ПУСК"}},
  };
  for (const GoodTable& c : cases) {
    SCOPED_TRACE(c.name);
    const Result<LocalizationTable> table = LocalizationTable::Parse(c.text, "good.tsv");
    ASSERT_TRUE(table) << table.Error();
    EXPECT_EQ(table->Languages(), c.languages);
    ASSERT_TRUE(table->HasTerm(c.term));
    for (std::size_t i = 0; i < c.cells.size(); ++i) {
      // An empty cell is found as an empty string, not as null; the middle cell of the "Salut" row
      // shows this.
      const std::string* cell = table->Find(c.term, i);
      ASSERT_NE(cell, nullptr);
      EXPECT_EQ(*cell, c.cells[i]) << "column " << i;
    }
  }
}

struct BadTable {
  const char* name;
  std::string text;
  std::vector<std::string> fragments;  // each must be in the message
};

TEST(LocalizationTableTest, RejectsBadFilesNamingTheLineTermAndField) {
  using namespace std::string_literals;
  const std::string head = "term\tA\tB\nlocale\ten\tde\n";
  const std::vector<BadTable> cases = {
      {"empty file", "", {"bad.tsv: empty"}},
      {"only comments", "# nothing\n\n", {"bad.tsv: empty"}},
      {"no header", "Hello\tHi\n", {"bad.tsv:1:", "first line must be \"term\""}},
      {"no languages", "term\n", {"bad.tsv:1:", "no language columns"}},
      {"empty language name", "term\tA\t\tB\n", {"bad.tsv:1:", "column 3", "empty language name"}},
      {"language twice", "term\tA\tB\tA\n", {"bad.tsv:1:", "column 4", "\"A\" appears twice"}},
      {"no locale line", "term\tA\n", {"bad.tsv", "no \"locale\" line"}},
      {"terms before the locale line", "term\tA\nHello\tHi\n", {"bad.tsv:2:", "second line must be \"locale\""}},
      {"too few locale codes", "term\tA\tB\nlocale\ten\n", {"bad.tsv:2:", "1 locale codes for 2 languages"}},
      {"bad locale code", "term\tA\tB\nlocale\ten\tDE\n", {"bad.tsv:2:", "language \"B\"", "\"DE\""}},
      {"bad region", "term\tA\nlocale\tpt_br\n", {"bad.tsv:2:", "language \"A\"", "\"pt_br\""}},
      {"locale code twice", "term\tA\tB\nlocale\ten\ten\n", {"bad.tsv:2:", "language \"B\"", "is also \"A\"'s"}},
      {"empty term", head + "\tHi\tHallo\n", {"bad.tsv:3:", "empty term name"}},
      {"spaces around a term", head + "Hello \tHi\n", {"bad.tsv:3:", "term \"Hello \"", "spaces"}},
      {"term twice", head + "Hello\tHi\tHallo\n# x\nHello\tHey\tHe\n", {"bad.tsv:5:", "term \"Hello\"", "line 3"}},
      {"too many cells",
       head + "Hello\tHi\tHallo\tSalut\n",
       {"bad.tsv:3:", "term \"Hello\"", "column 4: beyond the last language", "3 translations for 2 languages"}},
      {"too few cells",
       head + "Hello\tHi\n",
       {"bad.tsv:3:", "term \"Hello\"", "column 3 (B): missing", "1 translations for 2"}},
      {"a term alone", head + "Hello\n", {"bad.tsv:3:", "term \"Hello\"", "column 2 (A): missing"}},
      {"a file cut at the end of a row", head + "Hello\tHi\tHallo", {"bad.tsv:3:", "column 3 (B):", "cut short"}},
      {"a file cut inside a cell", head + "Hello\tHi\tHal", {"bad.tsv:3:", "column 3 (B):", "cut short"}},
      {"a file cut inside the header", "term\tA\tB", {"bad.tsv:1:", "column 3:", "cut short"}},
      {"a file cut inside a comment", head + "# more to co", {"bad.tsv:3:", "column 1:", "cut short"}},
      {"a NUL byte in a cell", head + "Hello\tHi\tHa\0llo\n"s, {"bad.tsv:3:", "column 3 (B):", "NUL byte"}},
      {"a NUL byte in a term", head + "Hel\0lo\tHi\tHallo\n"s, {"bad.tsv:3:", "column 1:", "NUL byte"}},
      {"a NUL byte in the header", "term\tA\0\tB\n"s, {"bad.tsv:1:", "column 2:", "NUL byte"}},
      {"unknown escape", head + "Hello\tHi\tHa\\qllo\n", {"bad.tsv:3:", "term \"Hello\"", "B:", "\\q"}},
      {"backslash at the end", head + "Hello\tHi\\\tHallo\n", {"bad.tsv:3:", "term \"Hello\"", "A:", "at the end"}},
      {"invalid UTF-8", head + "Hello\tH\xFFi\n", {"bad.tsv:3:", "UTF-8"}},
      {"overlong UTF-8", head + "Hello\t\xC0\xAF\n", {"bad.tsv:3:", "UTF-8"}},
      {"cut-off UTF-8", head + "Hello\tH\xD0\tHallo\n", {"bad.tsv:3:", "UTF-8"}},
  };
  for (const BadTable& c : cases) {
    SCOPED_TRACE(c.name);
    // The order of the checks matters where a text breaks two rules. Two of the UTF-8 rows also
    // lack the cell for B, yet the error must speak of UTF-8, so the bytes have to be checked
    // before the cells are counted.
    const Result<LocalizationTable> table = LocalizationTable::Parse(c.text, "bad.tsv");
    ASSERT_FALSE(table);
    for (const std::string& fragment : c.fragments)
      EXPECT_NE(table.Error().find(fragment), std::string::npos) << table.Error();
  }
}

TEST(LocalizationTableTest, AMissingFileIsNamed) {
  const Result<LocalizationTable> table = LocalizationTable::Load("/nonexistent/terms.tsv");
  ASSERT_FALSE(table);
  EXPECT_NE(table.Error().find("/nonexistent/terms.tsv"), std::string::npos) << table.Error();
}

// --- the facility -----------------------------------------------------------------------------

const char* const kTable =
    "term\tEnglish\tGerman\tPortuguese\tTurkish\n"
    "locale\ten\tde\tpt\ttr\n"
    "Hello\tHello\tHallo\tOlá\tMerhaba\n"
    "Level\tLEVEL\tLEVEL\tNÍVEL\tSEVİYE\n"
    "Untranslated\tOnly English\t\t\t\n"
    "English\tEnglish\tEnglisch\tInglês\tİngilizce\n"
    "German\tGerman\tDeutsch\tAlemão\tAlmanca\n";

class LocalizationTest : public ScratchDirTest {
 protected:
  void SetUp() override {
    ScratchDirTest::SetUp();
    tableFile_ = dir_ / "terms.tsv";
    Write(tableFile_, kTable);
    dataDir_ = dir_ / "data";
    std::filesystem::create_directories(dataDir_);
  }
  void TearDown() override {
    Localization::Main().Clear();
    ScratchDirTest::TearDown();
  }
  static void Write(const std::filesystem::path& file, const std::string& text) {
    // The temporary stream is closed at the end of the statement, so the text is written out when
    // Write returns. Earlier content is replaced, which lets a test swap the table, and binary
    // mode leaves the line ends as given.
    std::ofstream(file, std::ios::binary) << text;
  }
  LocalizationSettings Settings(std::string locale, bool keep = true) const {
    // An empty data directory means that a chosen language is not stored. The locale is passed in
    // rather than read from the environment, so the machine's own settings don't affect a test.
    return {tableFile_, keep ? dataDir_ : std::filesystem::path(), std::move(locale)};
  }
  std::filesystem::path tableFile_;
  std::filesystem::path dataDir_;
};

TEST_F(LocalizationTest, LanguagesAreTheTableColumnsInOrder) {
  Localization localization;
  ASSERT_TRUE(localization.Configure(Settings("en_US.UTF-8")));
  EXPECT_EQ(localization.Languages(), (std::vector<std::string>{"English", "German", "Portuguese", "Turkish"}));
  EXPECT_EQ(localization.CurrentLanguage(), "English");
  EXPECT_EQ(localization.GetTranslation("Hello"), "Hello");
  EXPECT_EQ(localization.GetTranslationIn("Hello", "Turkish"), "Merhaba");
  // Each language's name for itself, as a language menu asks for it.
  EXPECT_EQ(localization.GetTranslationIn("German", "German"), "Deutsch");
  EXPECT_EQ(localization.GetTranslationIn("English", "English"), "English");
}

TEST_F(LocalizationTest, TheLocaleChoosesWhenNothingIsStored) {
  struct Case {
    const char* locale;
    const char* language;
  };
  // The encoding and the part after @ are ignored, and the region is dropped if no column has it:
  // tr_TR.UTF-8@euro comes down to tr_TR and then tr. A hyphen works like an underscore. A locale
  // without a matching column, such as fr_FR, gets English, the first column.
  const Case cases[] = {
      {"de_DE.UTF-8", "German"},  {"pt_BR", "Portuguese"}, {"tr_TR.UTF-8@euro", "Turkish"},
      {"de", "German"},           {"pt-PT", "Portuguese"}, {"C", "English"},
      {"POSIX", "English"},       {"", "English"},         {"C.UTF-8", "English"},
      {"fr_FR.UTF-8", "English"}, {"%$#@!~", "English"},   {"_DE", "English"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    // Configure stores nothing for a choice made by locale, so the rows can share one data
    // directory.
    Localization localization;
    ASSERT_TRUE(localization.Configure(Settings(c.locale)));
    EXPECT_EQ(localization.CurrentLanguage(), c.language);
  }
}

TEST_F(LocalizationTest, ARegionalColumnIsPreferredToItsLanguage) {
  Write(tableFile_, "term\tPortugal\tBrasil\nlocale\tpt\tpt_BR\nHi\tOlá\tOi\n");
  struct Case {
    const char* locale;
    const char* language;
  };
  // An exact code wins, so pt_BR finds Brasil; pt_PT has no column of its own and falls back to
  // the plain pt column.
  for (const Case& c : {Case{"pt_BR.UTF-8", "Brasil"}, Case{"pt_PT", "Portugal"}, Case{"pt", "Portugal"}}) {
    Localization localization;
    ASSERT_TRUE(localization.Configure(Settings(c.locale)));
    EXPECT_EQ(localization.CurrentLanguage(), c.language) << c.locale;
  }
  // With no pt column, another region of the same language is still preferred to the first column,
  // which is English here so that the two fallbacks give different results.
  Write(tableFile_, "term\tEnglish\tBrasil\nlocale\ten\tpt_BR\nHi\tHi\tOi\n");
  Localization localization;
  ASSERT_TRUE(localization.Configure(Settings("pt_PT")));
  EXPECT_EQ(localization.CurrentLanguage(), "Brasil");  // the only Portuguese column
}

TEST_F(LocalizationTest, UserLocaleFollowsTheEnvironmentsPrecedence) {
  struct Saved {
    const char* name;
    std::optional<std::string> value;
  };
  std::vector<Saved> saved;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // The value is copied because setenv may invalidate the pointer from getenv, and the optional
    // keeps an unset variable apart from an empty one.
    saved.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
  }
  struct Case {
    const char* all;
    const char* messages;
    const char* lang;
    const char* expected;
  };
  const Case cases[] = {
      {"de_DE.UTF-8", "fr_FR", "tr_TR", "de_DE.UTF-8"},
      {"", "fr_FR", "tr_TR", "fr_FR"},  // set but empty counts as unset
      {nullptr, nullptr, "tr_TR", "tr_TR"},
      {nullptr, nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    const char* values[] = {c.all, c.messages, c.lang};
    for (int i = 0; i < 3; ++i) {
      if (values[i] != nullptr) {
        ::setenv(saved[i].name, values[i], 1);
      } else {
        ::unsetenv(saved[i].name);
      }
    }
    // Not fatal, so that the loop below still restores the environment for the other tests in this
    // process.
    EXPECT_EQ(UserLocale(), c.expected);
  }
  for (const Saved& s : saved) {
    if (s.value) {
      ::setenv(s.name, s.value->c_str(), 1);
    } else {
      ::unsetenv(s.name);
    }
  }
}

TEST_F(LocalizationTest, TheChosenLanguageIsKeptForTheNextRun) {
  const std::filesystem::path file = dataDir_ / Localization::kLanguageFile;
  {
    Localization first;
    ASSERT_TRUE(first.Configure(Settings("de_DE.UTF-8")));
    EXPECT_EQ(first.CurrentLanguage(), "German");
    EXPECT_FALSE(std::filesystem::exists(file));  // the locale's choice is not stored
    EXPECT_TRUE(first.SetCurrentLanguage("Turkish"));
  }
  std::ifstream in(file);
  std::string stored;
  std::getline(in, stored);
  EXPECT_EQ(stored, "Turkish");
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  // The mask drops the file type bits; what is left must let only the owner read and write.
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  Localization second;
  ASSERT_TRUE(second.Configure(Settings("de_DE.UTF-8")));
  EXPECT_EQ(second.CurrentLanguage(), "Turkish");
  EXPECT_EQ(second.GetTranslation("Hello"), "Merhaba");
  EXPECT_TRUE(second.SetCurrentLanguage("English"));

  // The second object is still alive here, so its choice has to be on disk once SetCurrentLanguage
  // returns, not just after destruction. The stored English also beats the German locale.
  Localization third;
  ASSERT_TRUE(third.Configure(Settings("de_DE.UTF-8")));
  EXPECT_EQ(third.CurrentLanguage(), "English");
}

TEST_F(LocalizationTest, AStoredLanguageThatIsNoLongerEnabledFallsBackToTheLocale) {
  // The stored name is no column of kTable. Configure still succeeds, chooses as if nothing were
  // stored and logs the name.
  Write(dataDir_ / Localization::kLanguageFile, "Klingon\n");
  Localization localization;
  ASSERT_TRUE(localization.Configure(Settings("pt_BR.UTF-8")));
  EXPECT_EQ(localization.CurrentLanguage(), "Portuguese");
  const std::string lines = log::TakeCaptured();
  EXPECT_NE(lines.find("\"Klingon\" is not an enabled language"), std::string::npos) << lines;
}

TEST_F(LocalizationTest, WithoutADataDirectoryNothingIsWritten) {
  Localization localization;
  ASSERT_TRUE(localization.Configure(Settings("de_DE", /*keep=*/false)));
  EXPECT_TRUE(localization.SetCurrentLanguage("Turkish"));
  EXPECT_TRUE(std::filesystem::is_empty(dataDir_));
}

// Choosing the language already in use returns true like a real change, but neither raises the
// event nor writes the file; the two refusals return false and have no effect either.
TEST_F(LocalizationTest, AnUnknownLanguageIsRefusedAndTheCurrentOneStays) {
  Localization localization;
  ASSERT_TRUE(localization.Configure(Settings("de_DE")));
  int raised = 0;
  localization.onLanguageChanged.Add(&raised, [&raised](const std::string&) { ++raised; });
  EXPECT_FALSE(localization.SetCurrentLanguage("Klingon"));
  EXPECT_FALSE(localization.SetCurrentLanguage(""));
  EXPECT_EQ(localization.CurrentLanguage(), "German");
  EXPECT_TRUE(localization.SetCurrentLanguage("German"));  // itself: nothing changes
  EXPECT_EQ(raised, 0);
  EXPECT_FALSE(std::filesystem::exists(dataDir_ / Localization::kLanguageFile));
}

TEST_F(LocalizationTest, MissingTranslationsAreEmptyAndLoggedOncePerTerm) {
  Localization localization;
  ASSERT_TRUE(localization.Configure(Settings("de_DE")));
  log::TakeCaptured();
  struct Case {
    const char* term;
    const char* language;  // null: the current one
    const char* logged;
  };
  // "Untranslated" has an English cell, yet German yields the empty text: there is no fallback to
  // another language.
  const Case cases[] = {
      {"Nowhere", nullptr, "the term \"Nowhere\" is not in the table"},
      {"Untranslated", nullptr, "the term \"Untranslated\" has no German translation"},
      {"Hello", "Klingon", "no language \"Klingon\" for the term \"Hello\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(c.language ? localization.GetTranslationIn(c.term, c.language) : localization.GetTranslation(c.term),
                "");
    }
    const std::string lines = log::TakeCaptured();
    const std::size_t first = lines.find(c.logged);
    EXPECT_NE(first, std::string::npos) << lines;
    // If the line was not found, first is npos and first + 1 wraps to 0, so this search starts
    // over and finds nothing either; just the check above then fails.
    EXPECT_EQ(lines.find(c.logged, first + 1), std::string::npos) << "logged more than once:\n" << lines;
  }
  EXPECT_EQ(localization.GetTranslationIn("Untranslated", "English"), "Only English");
}

// These queries must work without a table and answer empty, even for a locale that would find
// German in kTable.
TEST_F(LocalizationTest, NothingConfiguredAnswersTheEmptyText) {
  Localization localization;
  EXPECT_EQ(localization.CurrentLanguage(), "");
  EXPECT_TRUE(localization.Languages().empty());
  EXPECT_EQ(localization.GetTranslation("Hello"), "");
  EXPECT_EQ(localization.LanguageForLocale("de_DE"), "");
}

TEST_F(LocalizationTest, ABadTableChangesNothing) {
  Localization localization;
  ASSERT_TRUE(localization.Configure(Settings("de_DE")));
  Write(tableFile_, "term\tEnglish\nlocale\ten\nHello\tHi\nHello\tHey\n");
  const Status status = localization.Configure(Settings("en"));
  ASSERT_FALSE(status);
  EXPECT_NE(status.Error().find(tableFile_.string() + ":4:"), std::string::npos) << status.Error();
  EXPECT_EQ(localization.CurrentLanguage(), "German");
  EXPECT_EQ(localization.GetTranslation("Hello"), "Hallo");
}

// SetTranslations replaces a whole column instead of merging: after the second English call "Bye"
// reads as empty. A term known only from another column is empty as well, as "Bye" is in German.
TEST_F(LocalizationTest, SetTranslationsBuildsColumnsWithoutAFile) {
  Localization localization;
  localization.SetTranslations("English", {{"Hello", "Hello"}, {"Bye", "Bye"}});
  localization.SetTranslations("German", {{"Hello", "Hallo"}});
  EXPECT_EQ(localization.Languages(), (std::vector<std::string>{"English", "German"}));
  EXPECT_EQ(localization.CurrentLanguage(), "English");  // the first one added
  EXPECT_TRUE(localization.SetCurrentLanguage("German"));
  EXPECT_EQ(localization.GetTranslation("Hello"), "Hallo");
  EXPECT_EQ(localization.GetTranslation("Bye"), "");
  localization.SetTranslations("English", {{"Hello", "Hi"}});  // replaces the column
  EXPECT_EQ(localization.GetTranslationIn("Hello", "English"), "Hi");
  EXPECT_EQ(localization.GetTranslationIn("Bye", "English"), "");
}

// --- texts on screen --------------------------------------------------------------------------

class LocalizedTextTest : public LocalizationTest {
 protected:
  void SetUp() override {
    LocalizationTest::SetUp();
    ASSERT_TRUE(Localization::Main().Configure(Settings("en_GB.UTF-8", /*keep=*/false)));
  }
  // LocalizedText writes its translation into the Text on the same object, where Shown reads it.
  // The world owns the object, so the returned reference is good only as long as the object lives
  // there.
  Object& Label(const std::string& term) {
    Object& object = world_.CreateObject("Label " + term);
    object.AddComponent<Text>();
    object.AddComponent<LocalizedText>().SetTerm(term);
    return object;
  }
  static const std::string& Shown(const Object& object) { return object.GetComponent<Text>()->text; }
  World world_;
};

TEST_F(LocalizedTextTest, ShownTextsFollowTheLanguage) {
  Object& hello = Label("Hello");
  Object& level = Label("Level");
  level.GetComponent<LocalizedText>()->format = [](const std::string& word) { return word + " 07"; };
  // SetTerm has already put up the bare word, so the new format needs a Refresh to show. Later
  // language changes run the format again, which gives "SEVİYE 07".
  level.GetComponent<LocalizedText>()->Refresh();
  EXPECT_EQ(Shown(hello), "Hello");
  EXPECT_EQ(Shown(level), "LEVEL 07");

  ASSERT_TRUE(Localization::Main().SetCurrentLanguage("Turkish"));
  EXPECT_EQ(Shown(hello), "Merhaba");
  EXPECT_EQ(Shown(level), "SEVİYE 07");

  // A hidden text is not kept up to date, but shows the current language when shown again.
  hello.SetActive(false);
  ASSERT_TRUE(Localization::Main().SetCurrentLanguage("Portuguese"));
  EXPECT_EQ(Shown(hello), "Merhaba");
  EXPECT_EQ(Shown(level), "NÍVEL 07");
  hello.SetActive(true);
  EXPECT_EQ(Shown(hello), "Olá");

  // A new term shows at once; a missing one shows the empty text.
  hello.GetComponent<LocalizedText>()->SetTerm("Nowhere");
  EXPECT_EQ(Shown(hello), "");
}

TEST_F(LocalizedTextTest, OnlyShownTextsListenAndDestroyedOnesLetGo) {
  Localization& localization = Localization::Main();
  // The instance is shared, so the count is compared with a baseline instead of 0.
  const std::size_t before = localization.onLanguageChanged.HandlerCount();
  Object& hello = Label("Hello");
  EXPECT_EQ(localization.onLanguageChanged.HandlerCount(), before + 1);
  hello.SetActive(false);
  EXPECT_EQ(localization.onLanguageChanged.HandlerCount(), before);
  hello.SetActive(true);
  // Destruction is given one Tick to finish, after which the reference hello must not be used.
  world_.Destroy(hello);
  world_.Tick();
  EXPECT_EQ(localization.onLanguageChanged.HandlerCount(), before);
  EXPECT_TRUE(localization.SetCurrentLanguage("German"));  // no handler left on the destroyed text
}

TEST_F(LocalizedTextTest, ANewTableReTranslatesShownTexts) {
  Object& hello = Label("Hello");
  // English stays the current language, so the label can change only if Configure itself makes the
  // shown texts refresh, without any call to SetCurrentLanguage.
  Write(tableFile_, "term\tEnglish\nlocale\ten\nHello\tHowdy\n");
  ASSERT_TRUE(Localization::Main().Configure(Settings("en", /*keep=*/false)));
  EXPECT_EQ(Shown(hello), "Howdy");
}

}  // namespace
}  // namespace engine
