// The game's terms table: complete for every enabled language, and holding every key the
// game's code asks for.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/core/Utf8.h"
#include "engine/render/text/Font.h"
#include "engine/services/common/Content.h"
#include "engine/services/localization/Localization.h"
#include "tests/game/localization/TermKeys.h"

namespace {

using engine::LocalizationTable;
using testing_support::FindTermKeys;
using testing_support::FindTermKeysUnder;

// Loads the shipped table anew for each test. A fatal failure in SetUp keeps the test body from
// running, so the tests can use `table_` without checking it.
class ContentTermsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto table = LocalizationTable::Load(engine::ContentPath(engine::Localization::kDefaultTableFile));
    ASSERT_TRUE(table) << table.Error();
    table_ = std::move(*table);
  }
  LocalizationTable table_;
};

TEST_F(ContentTermsTest, EveryTermHasATranslationInEveryLanguage) {
  // With no terms the loops below would never run and the test would pass without checking a
  // thing.
  ASSERT_FALSE(table_.Terms().empty());
  std::string missing;
  for (const std::string& term : table_.Terms()) {
    for (std::size_t i = 0; i < table_.Languages().size(); ++i) {
      // The term comes from the table itself, so the result of Find is used without a null check.
      // Gaps are collected first, so that one run reports them all.
      if (table_.Find(term, i)->empty()) missing += "\n  \"" + term + "\" in " + table_.Languages()[i];
    }
  }
  EXPECT_TRUE(missing.empty()) << "empty cells:" << missing;
}

// A character the UI's faces lack would show as the font's missing-glyph box.
TEST_F(ContentTermsTest, EveryCharacterHasAGlyphInBothFaces) {
  for (const bool bold : {false, true}) {
    const engine::Font* font = engine::DefaultFont(bold);
    ASSERT_NE(font, nullptr);
    std::string missing;
    for (const std::string& term : table_.Terms()) {
      for (std::size_t i = 0; i < table_.Languages().size(); ++i) {
        for (const char32_t c : engine::DecodeUtf8(*table_.Find(term, i))) {
          // Glyph 0 is the font's missing-glyph box. A line break is not drawn, so it needs no
          // glyph.
          if (c != U'\n' && font->GlyphIndex(c) == 0) {
            // At most eight hex digits follow "U+", so with the terminator the text takes no more
            // than 11 of the 16 bytes.
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
            missing += "\n  " + std::string(code) + " in \"" + term + "\" (" + table_.Languages()[i] + ")";
          }
        }
      }
    }
    EXPECT_TRUE(missing.empty()) << font->Name() << " has no glyph for:" << missing;
  }
}

TEST_F(ContentTermsTest, TheLanguagesAreTheGamesInMenuOrder) {
  std::vector<std::string> codes;
  for (std::size_t i = 0; i < table_.Languages().size(); ++i) codes.push_back(table_.Code(i));
  // Comparing whole lists checks the order as well as the codes, so moving a language column fails
  // here too.
  EXPECT_EQ(codes, (std::vector<std::string>{"en", "de", "fr", "es", "pt", "it", "tr", "ru"}));
}

TEST_F(ContentTermsTest, EveryLanguageNamesItself) {
  for (std::size_t i = 0; i < table_.Languages().size(); ++i) {
    const std::string& language = table_.Languages()[i];
    // The language's name, as the table's heading gives it, has to be a term key too.
    EXPECT_TRUE(table_.HasTerm(language)) << "no term \"" << language << "\" for the language menu";
  }
}

// Terms the game chooses at run time (so no literal key shows them to the source scan).
TEST_F(ContentTermsTest, TheTermsTheGameChoosesAtRunTimeArePresent) {
  for (const char* term : {"Level", "Level_1_objective", "Level_2_objective", "Good ride", "Good_ride_keys",
                           "Drop the passenger", "Loading Ad", "Loading Ad Failed"}) {
    EXPECT_TRUE(table_.HasTerm(term)) << term;
  }
}

TEST_F(ContentTermsTest, EveryKeyTheGamesSourcesAskForIsInTheTable) {
  // Scanning from the "game" directory gives places that begin with "game/", and a key used in
  // several places is reported for each of them.
  const auto uses = FindTermKeysUnder(std::filesystem::path(TAXISHIFT_SOURCE_DIR) / "game");
  std::string missing;
  for (const auto& use : uses) {
    if (!table_.HasTerm(use.key)) missing += "\n  " + use.where + ": \"" + use.key + "\"";
  }
  EXPECT_TRUE(missing.empty()) << "keys missing from " << engine::Localization::kDefaultTableFile << ":" << missing;
}

// The scan itself: what it must find, and what it must leave alone.
TEST(TermKeysTest, FindsLiteralKeysInTheDocumentedCallForms) {
  const char* source = R"(
    label.text = engine::Term("PLAY");
    ShowTerm("Loading Ad");
    text = engine::Localization::Main().GetTranslation( "Good ride" );
    name = localization.GetTranslationIn("English", language);
    caption.SetTerm(
        "BACK");
    caption.term = "Say \"hi\"";
    engine::Localization::Main().SetTranslations("Klingon", {});
    Terminal("not a key");
    GetTranslation(term);
    std::string term;
    Term("");
    x = term == "no";
  )";
  std::vector<std::string> keys;
  std::vector<int> lines;
  for (const auto& key : FindTermKeys(source)) {
    keys.push_back(key.key);
    lines.push_back(key.line);
  }
  // "Klingon" is left out because SetTranslations ends in "Translations", and "no" because `==` is
  // a comparison. The empty key of Term("") is kept.
  EXPECT_EQ(keys, (std::vector<std::string>{"PLAY", "Loading Ad", "Good ride", "English", "BACK", "Say \"hi\"", ""}));
  EXPECT_EQ(lines, (std::vector<int>{2, 3, 4, 5, 6, 8, 13}));
}

}  // namespace
