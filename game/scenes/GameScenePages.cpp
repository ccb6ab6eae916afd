// The level's pages as the pages' own builder makes them, handed to the HUD's switchboard,
// which the session shows and hides them through.
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "game/pages/LevelPages.h"
#include "game/scenes/GameSceneParts.h"
#include "game/scenes/SessionLink.h"
#include "game/session/GameUI.h"

namespace game::scene {

void BuildPages(engine::Scene& scene, engine::Object& canvas, GameUI& ui) {
  scene.CreateObject("SessionLink").AddComponent<SessionLink>();
  const LevelPages pages = BuildLevelPages(canvas);
  ui.RewardPage = pages.RewardPage;
  ui.CompletePage = pages.CompletePage;
  ui.FailedPage = pages.FailedPage;
  ui.PausePage = pages.PausePage;
  ui.OutOfFuel = pages.OutOfFuel;
  ui.OutOfTime = pages.OutOfTime;
}

}  // namespace game::scene
