// The level table of content/levels/levels.json: it loads against the city, the career rises in
// difficulty, and a broken file is refused with the file and the field named.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/session/LevelData.h"
#include "game/session/SessionContent.h"

namespace {

// Looks at the level table from two sides: the copy already loaded by SessionContent is checked
// for its values and for where its points lie on the city, and the JSON of the same file is
// edited, turned back into text and parsed again to see what is refused. SetUp prepares both
// before every test, and Parse borrows the city of the loaded content, so content_ has to be set
// before it is called.
class LevelDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const engine::Result<const SessionContent*> content = SessionContent::Get();
    // A failed ASSERT in SetUp makes gtest skip the test body, so the tests use content_ without a
    // null check.
    ASSERT_TRUE(content) << content.Error();
    content_ = *content;
    std::ifstream in(LevelsFilePath());
    std::stringstream text;
    text << in.rdbuf();
    // If the file did not open, the text is empty and parse throws, which fails the test here
    // rather than later on missing fields.
    json_ = nlohmann::json::parse(text.str());
  }
  engine::Result<LevelTable> Parse(const nlohmann::json& json) const {
    // The first argument is the file name that the expected messages start with; nothing is read
    // from disk here.
    return ParseLevels("levels.json", json.dump(), *content_->city);
  }
  // Borrowed from SessionContent, not owned by the fixture.
  const SessionContent* content_ = nullptr;
  nlohmann::json json_;
};

TEST_F(LevelDataTest, TheCareerRisesFromAShortFirstRideToALongChainInDenseTraffic) {
  const std::vector<LevelInfo>& levels = content_->levels.levels;
  // An ASSERT, because front() and back() below need a table that is not empty.
  ASSERT_EQ(levels.size(), 15u);
  EXPECT_EQ(levels.front().passengers, 1);
  // Each level is compared with the one before it. Passengers and time may stay level, so 1, 1, 2
  // passengers pass, while traffic and reward have to grow at every step.
  for (std::size_t i = 1; i < levels.size(); ++i) {
    SCOPED_TRACE("level " + std::to_string(i + 1));
    EXPECT_GE(levels[i].passengers, levels[i - 1].passengers);
    EXPECT_GT(levels[i].traffic, levels[i - 1].traffic);
    EXPECT_GE(levels[i].time, levels[i - 1].time);
    EXPECT_GT(levels[i].reward, levels[i - 1].reward);
    EXPECT_EQ(levels[i].rides.size(), static_cast<std::size_t>(levels[i].passengers));
  }
  // Passenger counts never fall along the table, so the last level holds the largest one.
  EXPECT_EQ(content_->levels.MostPassengers(), static_cast<std::size_t>(levels.back().passengers));
}

TEST_F(LevelDataTest, EachLevelHasItsTimeOfDayAndTheNightShiftIsAtNight) {
  const std::vector<LevelInfo>& levels = content_->levels.levels;
  ASSERT_EQ(levels.size(), 15u);
  EXPECT_EQ(levels.front().daylight, game::Daylight::Noon);
  for (const LevelInfo& level : levels) {
    // Comparing the two conditions checks both directions: a night level under another name fails,
    // and so does "Night shift" at any other time of day.
    EXPECT_EQ(level.daylight == game::Daylight::Night, level.name == "Night shift") << level.name;
  }
  EXPECT_EQ(levels[6].name, "Uptown evening");
  EXPECT_EQ(levels[6].daylight, game::Daylight::Evening);
}

TEST_F(LevelDataTest, ABrokenFileNamesTheFileAndTheField) {
  struct Case {
    const char* what;
    // A plain function pointer is enough, since the lambdas in the table capture nothing.
    void (*breakIt)(nlohmann::json&);
    const char* message;  // the start of the failure's text
  };
  const Case cases[] = {
      {"no levels", [](nlohmann::json& j) { j["levels"] = nlohmann::json::array(); },
       "levels.json: levels: needs at least one level"},
      {"an unknown place", [](nlohmann::json& j) { j["levels"][0]["rides"][0]["pickup"]["place"] = "Nowhere"; },
       "levels.json: levels[0].rides[0].pickup.place: no place \"Nowhere\""},
      {"an unknown intersection",
       [](nlohmann::json& j) {
         // The nested braces of name and value pairs become a JSON object with three fields that
         // replaces the whole start.
         j["levels"][2]["start"] = {{"from", "Q9"}, {"to", "D4"}, {"at", 0.3}};
       },
       "levels.json: levels[2].start.from: no intersection \"Q9\""},
      {"passengers unlike the rides", [](nlohmann::json& j) { j["levels"][3]["passengers"] = 3; },
       "levels.json: levels[3].passengers: 3 passengers but 2 rides"},
      {"a time out of range", [](nlohmann::json& j) { j["levels"][4]["time"] = 0; }, "levels.json: levels[4].time"},
      {"no fuel", [](nlohmann::json& j) { j["levels"][5]["fuel"] = "lots"; }, "levels.json: levels[5].fuel"},
      {"a reward too large", [](nlohmann::json& j) { j["levels"][7]["reward"] = 1e30; },
       "levels.json: levels[7].reward: 1e+30 is too large, outside 0 to 1000000"},
      {"no rides", [](nlohmann::json& j) { j["levels"][6]["rides"] = nlohmann::json::array(); },
       "levels.json: levels[6].rides: a level needs at least one ride"},
      {"a drop on the pick-up",
       [](nlohmann::json& j) { j["levels"][1]["rides"][0]["drop"] = j["levels"][1]["rides"][0]["pickup"]; },
       "levels.json: levels[1]: rides[0].drop is 0 m from rides[0].pickup"},
      {"an unknown time of day", [](nlohmann::json& j) { j["levels"][8]["daylight"] = "dusk"; },
       "levels.json: levels[8].daylight: expected noon, evening or night, got \"dusk\""},
      {"no time of day", [](nlohmann::json& j) { j["levels"][9].erase("daylight"); },
       "levels.json: levels[9].daylight"},
      {"not JSON", [](nlohmann::json& j) { j = "levels"; }, "levels.json: "},
  };
  for (const Case& c : cases) {
    // Every case edits its own copy. Edits to a shared one would pile up, and the first case
    // already empties the list the next ones index into.
    nlohmann::json broken = json_;
    c.breakIt(broken);
    const engine::Result<LevelTable> table = Parse(broken);
    // Stops the test if the table loads after all, because the next line reads the error.
    ASSERT_FALSE(table) << c.what;
    // rfind from position 0 can match only at the start: it gives 0 when the error begins with the
    // message and npos otherwise, so the text after it is left open.
    EXPECT_EQ(table.Error().rfind(c.message, 0), 0u) << c.what << ": " << table.Error();
  }
  // The control: the unedited JSON survives the same dump and parse, so the refusals above come
  // from the edits.
  EXPECT_TRUE(Parse(json_)) << "the unbroken file";
}

TEST_F(LevelDataTest, PointsSitOnTheStreetsWithPavementForThePassenger) {
  for (const LevelInfo& level : content_->levels.levels) {
    for (const LevelRide& ride : level.rides) {
      for (const LevelPoint* point : {&ride.pickup, &ride.drop}) {
        SCOPED_TRACE(level.name + ": " + point->label);
        // OnBlock takes ground coordinates, x and z, so height plays no part. The taxi's pose has
        // to be off the blocks and the kerbside point on one.
        EXPECT_FALSE(content_->city->OnBlock({point->pose.position.x, point->pose.position.z}));
        EXPECT_TRUE(content_->city->OnBlock({point->kerbside.x, point->kerbside.z}));
      }
    }
  }
}

}  // namespace
