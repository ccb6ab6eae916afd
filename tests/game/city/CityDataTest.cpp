/*
 * Checks the loading of city and car-model JSON, from the shipped content and from small texts
 * written here. Accepted input is read back value by value, while refused input is judged by its
 * error text, which must begin with the file's name. SquareCity() is the base of the small-city
 * cases: one test parses it unchanged, and each BrokenCity case makes one edit to a fresh copy, so
 * that a refusal can be put down to that edit. The car-model cases splice together their own text
 * instead. No state passes from one test to another.
 */
#include "game/city/CityData.h"

#include <gtest/gtest.h>

#include <optional>

#include <nlohmann/json.hpp>

#include "game/city/CarModels.h"
#include "tests/game/city/CityTestData.h"

namespace game {
namespace {

// A small valid city: a square of four intersections 200 m apart, one block inside.
nlohmann::json SquareCity() {
  // Roads name their intersections by id, but places name their road by its index in the list. The
  // four roads form a ring, so each intersection has exactly two, the fewest a city may have. The
  // tests below address entries by index and expect these very numbers, so reordering a list or
  // changing a value here can break them.
  return nlohmann::json::parse(R"({
    "name": "Square",
    "intersections": [{"id": "a", "x": 0, "z": 0}, {"id": "b", "x": 200, "z": 0},
                      {"id": "c", "x": 200, "z": 200}, {"id": "d", "x": 0, "z": 200}],
    "roads": [{"from": "a", "to": "b"}, {"from": "b", "to": "c"}, {"from": "c", "to": "d"},
              {"from": "d", "to": "a", "lanes": 2}],
    "blocks": [{"id": "inner", "x0": 0, "z0": 0, "x1": 200, "z1": 200, "kind": "buildings",
                "minHeight": 10, "maxHeight": 20}],
    "buildingColors": ["#808080"],
    "places": [{"name": "Corner Shop", "road": 0, "side": "forward", "at": 0.5},
               {"name": "Bakery", "road": 2, "side": "backward", "at": 0.4}],
    "taxiStart": {"x": 100, "z": 1.75, "heading": 90},
    "traffic": {"cars": 4, "minKmh": 30, "maxKmh": 50, "parked": 6,
                "lights": {"green": 10, "amber": 2.5, "allRed": 1}},
    "pedestrians": 12
  })");
}

// The counts are tied to the content: 55 traffic cars is an exact match, so changing that number
// in city.json means changing it here too.
TEST(CityDataTest, TheShippedCityLoads) {
  const CityData city = testing::ShippedCity();
  EXPECT_GE(city.intersections.size(), 30u);
  EXPECT_GE(city.places.size(), 15u);  // room for the rides of fifteen levels
  EXPECT_EQ(city.trafficCars, 55);
}

TEST(CityDataTest, AValidSmallCityLoads) {
  const engine::Result<CityData> parsed = ParseCityData("square.json", SquareCity().dump());
  // An assertion rather than an expectation, because the result is dereferenced next and holds no
  // city when parsing failed.
  ASSERT_TRUE(parsed) << parsed.Error();
  const CityData& city = *parsed;
  ASSERT_EQ(city.roads.size(), 4u);
  EXPECT_EQ(city.roads[3].lanes, 2);
  // The file says "d", the fourth intersection, so the id must have been turned into index 3.
  EXPECT_EQ(city.roads[3].from, 3);
  EXPECT_EQ(city.blocks[0].kind, BlockKind::Buildings);
  EXPECT_EQ(city.parkedCars, 6);
  EXPECT_EQ(city.pedestrians, 12);
  // One pass of green, amber and all-red takes 10 + 2.5 + 1 = 13.5 s, and the full cycle holds two
  // of them: 27 s.
  EXPECT_FLOAT_EQ(city.lights.Cycle(), 27.0f);
}

// One edit to SquareCity() and the error it must cause. The name also becomes the last part of the
// test's name, so it must be unique and made of letters and digits.
struct BrokenCity {
  const char* name;
  const char* pointer;  // JSON pointer of the value to change
  const char* value;    // replacement as JSON; "DELETE" removes it
  const char* message;  // expected in the error
};
// Shown by GoogleTest (and CTest) as the case's name rather than its bytes.
void PrintTo(const BrokenCity& c, std::ostream* os) { *os << c.name; }

class BrokenCityTest : public ::testing::TestWithParam<BrokenCity> {};

// Applies the edit to the parsed JSON rather than to its text, then writes it out again, so the
// parser gets well-formed JSON and can only object to the content.
TEST_P(BrokenCityTest, IsRefusedNamingFileAndField) {
  const BrokenCity& param = GetParam();
  nlohmann::json city = SquareCity();
  const nlohmann::json::json_pointer pointer(param.pointer);
  if (std::string(param.value) == "DELETE") {
    // A value can't remove itself, so the deletion goes through the object or array that holds it.
    nlohmann::json& parent = city[pointer.parent_pointer()];
    if (parent.is_array()) {
      // Arrays erase by number and objects by key. For "/roads/2" the parent is the roads array
      // and the last part, "2", becomes index 2; later entries move down by one.
      parent.erase(std::stoul(pointer.back()));
    } else {
      parent.erase(pointer.back());
    }
  } else {
    // The replacement is parsed as JSON, so 7 becomes a number and "\"z\"" a string. A member the
    // base lacks is created, as for "/roads/0/lanes".
    city[pointer] = nlohmann::json::parse(param.value);
  }
  const engine::Result<CityData> parsed = ParseCityData("square.json", city.dump());
  ASSERT_FALSE(parsed) << "accepted";
  // The message need only occur somewhere in the error, so a case may give just the telling part
  // of it.
  EXPECT_NE(parsed.Error().find(param.message), std::string::npos) << parsed.Error();
  // Searching backwards from position 0 can match only at the very start, which makes this a test
  // for the prefix.
  EXPECT_EQ(parsed.Error().rfind("square.json: ", 0), 0u) << parsed.Error();
}

// Each edit breaks a rule through the base city's own numbers. Without road 2, c and d keep one
// road each; moving b to x = 30 leaves road 0 only 30 m long; the diagonals a-c and b-d meet at
// (100, 100), where no intersection lies; a maxHeight of 5 falls below the minHeight of 10. With
// four roads, the highest index a place may use is 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenCityTest,
    ::testing::Values(
        BrokenCity{"MissingName", "/name", "DELETE", "name: missing"},
        BrokenCity{"UnknownIntersection", "/roads/1/to", "\"z\"", "roads[1].to: no intersection \"z\""},
        BrokenCity{"DuplicateId", "/intersections/1/id", "\"a\"", "intersections[1].id: \"a\" is used twice"},
        BrokenCity{"TooManyLanes", "/roads/0/lanes", "7", "roads[0].lanes: 7 is outside 1 to 3"},
        BrokenCity{"DeadEnd", "/roads/2", "DELETE", "needs at least two roads"},
        BrokenCity{"ShortRoad", "/intersections/1/x", "30", "roads[0]: too short"},
        BrokenCity{"Crossing", "/roads",
                   R"([{"from": "a", "to": "b"}, {"from": "b", "to": "c"}, {"from": "c", "to": "d"},
                       {"from": "d", "to": "a"}, {"from": "a", "to": "c"}, {"from": "b", "to": "d"}])",
                   "roads[5]: crosses roads[4] without an intersection"},
        BrokenCity{"Disconnected", "/roads", R"([{"from": "a", "to": "b"}, {"from": "b", "to": "a"}])",
                   "already joined"},
        BrokenCity{"BadKind", "/blocks/0/kind", "\"lake\"", "blocks[0].kind: expected \"buildings\" or \"park\""},
        BrokenCity{"InvertedHeights", "/blocks/0/maxHeight", "5", "blocks[0].maxHeight: 5 is outside"},
        BrokenCity{"BadColour", "/buildingColors/0", "\"grey\"", "buildingColors[0]: expected a colour"},
        BrokenCity{"PlaceOnMissingRoad", "/places/0/road", "9", "places[0].road: 9 is outside 0 to 3"},
        BrokenCity{"PlaceSide", "/places/0/side", "\"left\"", "places[0].side"},
        // Valid but useless: the free drive would have nowhere else to go.
        BrokenCity{"OnePlace", "/places/1", "DELETE", "places: needs at least two places"},
        BrokenCity{"NoPlaces", "/places", "[]", "places: needs at least two places"},
        // A huge number is reported as written, not as the number it wraps to.
        BrokenCity{"HugeRoadIndex", "/places/0/road", "18446744073709551615",
                   "places[0].road: 18446744073709551615 is outside 0 to 3"},
        BrokenCity{"HastyLights", "/traffic/lights/green", "1", "traffic.lights.green: 1 is outside 4 to 120"},
        BrokenCity{"LightsWithoutAmber", "/traffic/lights/amber", "DELETE", "traffic.lights.amber: missing"},
        BrokenCity{"NegativeCrowd", "/pedestrians", "-3", "pedestrians: -3 is outside 0 to 500"},
        BrokenCity{"TextForNumber", "/taxiStart/x", "\"100\"", "taxiStart.x: expected a number"},
        BrokenCity{"NotAnArray", "/roads", "{}", "roads: expected an array"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(CityDataTest, UnreadableAndMalformedFilesAreNamed) {
  // The whole message is compared here, since neither failure has a field to name.
  EXPECT_EQ(LoadCityData("/nonexistent/city.json").Error(), "/nonexistent/city.json: cannot be read");
  EXPECT_EQ(ParseCityData("broken.json", "{\"name\": ").Error(), "broken.json: not valid JSON");
}

TEST(CarModelsTest, TheShippedModelsLoadAndDiffer) {
  const std::vector<engine::CarModel> models = testing::ShippedCars();
  ASSERT_GE(models.size(), 6u);
  // Each later model is compared with the first one only, not with the others.
  for (std::size_t i = 1; i < models.size(); ++i) {
    EXPECT_NE(models[i].look.bodyColor, models[0].look.bodyColor) << models[i].name;
  }
}

TEST(CarModelsTest, ABadModelIsRefusedNamingTheField) {
  // The cabin is 2.0 m wide on a body of 1.8 m; the error must give the full path down to that
  // width.
  const std::string text = R"({"cars": [{"name": "X", "look": {"body": {"width": 1.8, "height": 0.7, "length": 4.4},
      "cabin": {"width": 2.0, "height": 0.6, "length": 2.4}, "bodyColor": "#ffffff", "cabinColor": "#000000"},
      "handling": {"mass": 1200, "engineForce": 4000, "topSpeedKmh": 120}}]})";
  EXPECT_EQ(ParseCarModels("cars.json", text).Error(), "cars.json: cars[0].look.cabin.width: wider than the body");
}

// Each car's hood-view point comes from its entry; a car without one gets the default point.
TEST(CarModelsTest, TheHoodViewPointIsReadPerCar) {
  // A point means that the text must load and give that point; no point means that it must be
  // refused with an error beginning with the given text.
  struct Case {
    const char* hood;  // the member as written, empty for none
    std::optional<glm::vec3> point;
    const char* error;
  };
  // The refused entries have too few numbers, a third number out of range and a bare number in
  // place of the list. The default is taken from a fresh CarModel, so changing it there needs no
  // change here.
  const Case cases[] = {
      {R"("hood": [0.3, 0.4, 0.5],)", glm::vec3(0.3f, 0.4f, 0.5f), ""},
      {"", engine::CarModel{}.hoodPosition, ""},
      {R"("hood": [0.3, 0.4],)", std::nullopt,
       "cars.json: cars[0].hood: needs three numbers: right, up and forward of the car's origin (m)"},
      {R"("hood": [0.3, 0.4, 9],)", std::nullopt, "cars.json: cars[0].hood[2]"},
      {R"("hood": 0.3,)", std::nullopt, "cars.json: cars[0].hood"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hood);
    // The hood member brings its own trailing comma, so leaving it empty still gives valid JSON.
    const std::string text = std::string(R"({"cars": [{"name": "X", )") + c.hood +
                             R"( "look": {"body": {"width": 1.8, "height": 0.7, "length": 4.4},
        "cabin": {"width": 1.6, "height": 0.6, "length": 2.4}, "bodyColor": "#ffffff", "cabinColor": "#000000"},
        "handling": {"mass": 1200, "engineForce": 4000, "topSpeedKmh": 120}}]})";
    const engine::Result<std::vector<engine::CarModel>> models = ParseCarModels("cars.json", text);
    if (c.point) {
      ASSERT_TRUE(models) << models.Error();
      EXPECT_EQ(models->front().hoodPosition, *c.point);
    } else {
      ASSERT_FALSE(models);
      EXPECT_EQ(models.Error().rfind(c.error, 0), 0u) << models.Error();
    }
  }
}

}  // namespace
}  // namespace game
