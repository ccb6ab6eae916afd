/*
 * Fills a level button and turns a tap on it into the choice of that level. SetLevel takes a
 * number from 1 but keeps it from 0 in thisLevel, which then serves both to look up the record and
 * as the selected level. LevelPulse is independent of this and scales its own object with world
 * time.
 */
#include "game/menus/Level.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/services/localization/Localization.h"
#include "game/core/InputManager.h"
#include "game/core/LevelRecords.h"
#include "game/core/StaticDataHandler.h"
#include "game/menus/LevelSelection.h"

std::string Level::Caption(int no) {
  const std::string number = no < 10 ? "0" + std::to_string(no) : std::to_string(no);
  return engine::Term("Level", {.fixRightToLeft = true, .keepNumbersLeftToRight = true}) + " " + number;
}

std::string Level::RecordCaption(const engine::KeyValueStore& store, int level) {
  const std::optional<game::LevelRecord> best = game::LevelRecords::Best(store, level);
  if (!best) return {};
  char fuel[32];
  std::snprintf(fuel, sizeof(fuel), "%.1f", best->Fuel());
  return engine::Term("Best") + " " + game::LevelRecords::FormatTime(best->Seconds()) + "\n" + engine::Term("Fuel") +
         " " + fuel;
}

void Level::SetLevel(int no, bool locked, bool animate) {
  thisLevel = no - 1;
  canAnimate = animate;
  if (engine::Text* text = levelNo.Get()) text->text = Caption(no);
  if (engine::Text* text = record.Get()) text->text = RecordCaption(GetWorld().Store(), thisLevel);
  isLocked = locked;
  engine::SetShown(lockImage, isLocked);
  // Called by name, so the string must match the entry in Methods. EnableAnim reads canAnimate
  // when it runs, so the latest SetLevel decides.
  Invoke("EnableAnim", 0.3f);
}

void Level::EnableAnim() { engine::SetShown(highlight, canAnimate); }

void Level::OnClick() {
  // The gate comes first: a tap on a locked level still clicks and blocks input briefly.
  if (!Velmora::InputManager::Instance()->canInput(0.25f, true)) return;
  if (isLocked) return;
  // Stored before the hand-over, because OnClickLevel starts loading the next scene.
  Velmora::StaticDataHandler::Instance()->SelectedLevel = thisLevel;
  LevelSelection::Instance()->OnClickLevel();
}

void Level::OnCloned(const engine::CloneMap& map) {
  map.Remap(levelNo);
  map.Remap(lockImage);
  map.Remap(highlight);
  map.Remap(record);
}

const engine::MethodTable& Level::Methods() const {
  static const engine::MethodTable table = engine::MethodTable::Of<Level>({{"EnableAnim", &Level::EnableAnim}});
  return table;
}

void LevelPulse::Update() {
  // One cycle lasts a period: at 1.2, time 0.3 gives sine 1 and scale 1.08, and time 0.9 gives
  // 0.92.
  const double phase = GetWorld().Time() / static_cast<double>(period) * 2.0 * 3.14159265358979;
  const float scale = 1.0f + 0.08f * static_cast<float>(std::sin(phase));
  GetTransform().localScale = glm::vec3(scale, scale, 1.0f);
}
