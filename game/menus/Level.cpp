#include "game/menus/Level.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/services/localization/Localization.h"
#include "game/core/InputManager.h"
#include "game/core/StaticDataHandler.h"
#include "game/menus/LevelSelection.h"

std::string Level::Caption(int no) {
  const std::string number = no < 10 ? "0" + std::to_string(no) : std::to_string(no);
  return engine::Term("Level", {.fixRightToLeft = true, .keepNumbersLeftToRight = true}) + " " + number;
}

void Level::SetLevel(int no, bool locked, bool animate) {
  thisLevel = no - 1;
  canAnimate = animate;
  if (engine::Text* text = levelNo.Get()) text->text = Caption(no);
  isLocked = locked;
  engine::SetShown(lockImage, isLocked);
  Invoke("EnableAnim", 0.3f);
}

void Level::EnableAnim() {
  engine::SetShown(highlight, canAnimate);
}

void Level::OnClick() {
  // The gate comes first: a tap on a locked level still clicks and blocks input briefly.
  if (!Velmora::InputManager::Instance()->canInput(0.25f, true)) return;
  if (isLocked) return;
  Velmora::StaticDataHandler::Instance()->SelectedLevel = thisLevel;
  LevelSelection::Instance()->OnClickLevel();
}

void Level::OnCloned(const engine::CloneMap& map) {
  map.Remap(levelNo);
  map.Remap(lockImage);
  map.Remap(highlight);
}

const engine::MethodTable& Level::Methods() const {
  static const engine::MethodTable table = engine::MethodTable::Of<Level>({{"EnableAnim", &Level::EnableAnim}});
  return table;
}

void LevelPulse::Update() {
  const double phase = GetWorld().Time() / static_cast<double>(period) * 2.0 * 3.14159265358979;
  const float scale = 1.0f + 0.08f * static_cast<float>(std::sin(phase));
  GetTransform().localScale = glm::vec3(scale, scale, 1.0f);
}
