/*
 * Reads car models from JSON data, filling an engine::CarModel per entry and checking ranges as
 * each field is read. Both public functions run the same ReadCarModels and differ only in where
 * the root field comes from. Within an entry the body's size has to be read first, because the
 * cabin check, the wheel base and the track are worked out from it.
 */
#include "game/city/CarModels.h"

#include <set>

#include "game/core/DataFile.h"

namespace game {

namespace {

// "TAXI" for the roof sign, each letter in strokes on a 3 by 5 grid, a letter every 4.5 cells.
std::vector<glm::vec4> TaxiSignLettering() {
  // Each stroke holds its start cell in x and y and its end cell in z and w. A stroke whose ends
  // are equal, such as {1, 2, 1, 2}, fills a single cell.
  const std::vector<std::vector<glm::vec4>> letters{
      {{0, 4, 2, 4}, {1, 0, 1, 3}},                                            // T
      {{0, 0, 0, 3}, {2, 0, 2, 3}, {0, 4, 2, 4}, {1, 2, 1, 2}},                // A
      {{0, 0, 0, 1}, {2, 0, 2, 1}, {1, 2, 1, 2}, {0, 3, 0, 4}, {2, 3, 2, 4}},  // X
      {{0, 4, 2, 4}, {1, 1, 1, 3}, {0, 0, 2, 0}},                              // I
  };
  std::vector<glm::vec4> strokes;
  for (std::size_t letter = 0; letter < letters.size(); ++letter) {
    const float left = static_cast<float>(letter) * 4.5f;
    // Only the horizontal coordinates move. For the X, at index 2, left is 9, so {2, 0, 2, 1}
    // becomes {11, 0, 11, 1}.
    for (const glm::vec4& s : letters[letter]) strokes.emplace_back(s.x + left, s.y, s.z + left, s.w);
  }
  return strokes;
}

glm::vec3 Size(const DataField& field, glm::vec3 min, glm::vec3 max) {
  return {field["width"].Float(min.x, max.x), field["height"].Float(min.y, max.y), field["length"].Float(min.z, max.z)};
}

std::vector<engine::CarModel> ReadCarModels(const DataField& root) {
  std::vector<engine::CarModel> models;
  std::set<std::string> names;
  const DataField list = root["cars"];
  for (std::size_t i = 0; i < list.Size(); ++i) {
    const DataField item = list[i];
    engine::CarModel model;
    model.name = item["name"].String();
    if (!names.insert(model.name).second) item["name"].Fail("\"" + model.name + "\" is used twice");

    const DataField look = item["look"];
    // The file gives full sizes and the look wants half extents: a body 1.8 m wide is stored as
    // 0.9.
    model.look.bodyHalfExtents = Size(look["body"], {1.4f, 0.4f, 3.2f}, {2.4f, 1.4f, 5.8f}) * 0.5f;
    model.look.cabinHalfExtents = Size(look["cabin"], {1.0f, 0.3f, 1.0f}, {2.4f, 1.2f, 5.0f}) * 0.5f;
    if (model.look.cabinHalfExtents.x > model.look.bodyHalfExtents.x) {
      look["cabin"]["width"].Fail("wider than the body");
    }
    model.look.cabinOffsetZ = look.FloatOr("cabinOffset", 0.0f, -1.5f, 1.5f);
    model.look.bodyColor = look["bodyColor"].Color();
    model.look.cabinColor = look["cabinColor"].Color();
    model.look.roofSign = look.BoolOr("roofSign", true);
    // The sign is on unless the file turns it off, and the lettering is made only for cars that
    // have it.
    if (model.look.roofSign) model.look.signLettering = TaxiSignLettering();
    model.look.windshield = look.FloatOr("windshield", model.look.windshield, 0.2f, 1.6f);
    model.look.rearWindow = look.FloatOr("rearWindow", model.look.rearWindow, 0.0f, 1.6f);
    model.look.checker = look.BoolOr("checker", false);
    model.look.spoiler = look.BoolOr("spoiler", false);
    model.look.roofRack = look.BoolOr("roofRack", false);

    engine::CarHandling& handling = model.handling;
    const DataField drive = item["handling"];
    handling.mass = drive["mass"].Float(600.0f, 3500.0f);
    handling.engineForce = drive["engineForce"].Float(1000.0f, 20000.0f);
    handling.topSpeedKmh = drive["topSpeedKmh"].Float(60.0f, 200.0f);
    handling.brakeForce = drive.FloatOr("brakeForce", handling.brakeForce, 2000.0f, 40000.0f);
    handling.maxSteerDegrees = drive.FloatOr("maxSteerDegrees", handling.maxSteerDegrees, 15.0f, 45.0f);
    handling.wheelFriction = drive.FloatOr("wheelFriction", handling.wheelFriction, 0.8f, 3.0f);
    handling.allWheelDrive = drive.BoolOr("allWheelDrive", false);
    handling.fuelPerSecond = drive.FloatOr("fuelPerSecond", handling.fuelPerSecond, 0.1f, 2.0f);

    if (item.Has("hood")) {
      const DataField hood = item["hood"];
      if (hood.Size() != 3) hood.Fail("needs three numbers: right, up and forward of the car's origin (m)");
      model.hoodPosition = {hood[0].Float(-1.5f, 1.5f), hood[1].Float(-0.5f, 2.0f), hood[2].Float(-3.0f, 3.0f)};
    }
    // The default is 60% of the body's length: a 4.5 m car has a half length of 2.25 and gets 2.7
    // m. Over the permitted body lengths it runs from 1.92 to 3.48 m, inside the range given here
    // and within the check below, so only a wheel base written in the file can be too long.
    model.wheelBase = item.FloatOr("wheelBase", model.look.bodyHalfExtents.z * 1.2f, 1.8f, 4.0f);
    model.track = model.look.bodyHalfExtents.x * 2.0f - 0.2f;
    if (model.wheelBase > model.look.bodyHalfExtents.z * 2.0f - 0.6f) {
      item["wheelBase"].Fail("longer than the body leaves room for");
    }
    models.push_back(model);
  }
  if (models.empty()) list.Fail("needs at least one car");
  return models;
}

}  // namespace

engine::Result<std::vector<engine::CarModel>> LoadCarModels(const std::string& file) {
  // Opening happens inside the lambda, so a failure to open the file passes through ReadDataFile
  // just like a bad field does.
  return ReadDataFile([&] { return ReadCarModels(DataField::Open(file)); });
}

engine::Result<std::vector<engine::CarModel>> ParseCarModels(const std::string& file, const std::string& text) {
  return ReadDataFile([&] { return ReadCarModels(DataField::Parse(file, text)); });
}

}  // namespace game
