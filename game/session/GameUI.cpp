/*
 * Enabling the HUD registers it, writes the level number and picks one of two openings: level
 * index 0 shows the intro camera, any other index schedules DailerBtn. DailerBtn then shows the
 * phone button or, for index 1, has the controller start the car at once. The passenger total
 * follows a second after Start, read from the controller's table.
 */
#include "game/session/GameUI.h"

#include "engine/core/Object.h"
#include "game/core/InputManager.h"
#include "game/core/StaticDataHandler.h"
#include "game/session/GameManager.h"

namespace {

int SelectedLevel() { return Velmora::StaticDataHandler::Instance()->SelectedLevel; }

}  // namespace

// Invoke is given names, not pointers: the strings used with it in this class must match these
// keys exactly.
const engine::MethodTable& GameUI::Methods() const {
  static const engine::MethodTable table = engine::MethodTable::Of<GameUI>({
      {"DailerBtn", &GameUI::DailerBtn},
      {"GettingPassCount", &GameUI::GettingPassCount},
  });
  return table;
}

// The stored index counts from 0: index 8 gives number 9 and so "09", index 9 gives "10" without a
// zero.
std::string GameUI::LevelNumberText(int selectedLevel) {
  const int number = selectedLevel + 1;
  return (number < 10 ? "0" : "") + std::to_string(number);
}

void GameUI::OnEnable() {
  instance = this;
  if (engine::Text* number = levelNoTxt.Get()) number->text = LevelNumberText(SelectedLevel());
  if (SelectedLevel() != 0) {
    Invoke("DailerBtn", 2.5f);
  } else {
    engine::SetShown(introcamera, true);
  }
}

void GameUI::Start() { Invoke("GettingPassCount", 1.0f); }

// With no controller registered by now the text keeps its content, as this method does not try
// again. A level without a table entry shows 0, the fallback of Entry.
void GameUI::GettingPassCount() {
  const GameManager* game = GameManager::_instance.Get();
  if (engine::Text* total = TotalPassengerscount.Get(); total != nullptr && game != nullptr) {
    total->text = std::to_string(GameManager::Entry(game->Level_PassengerCount, SelectedLevel()));
  }
}

void GameUI::DailerBtn() {
  if (!Velmora::InputManager::Instance()->canInput()) {
    Invoke("DailerBtn", kDailerRetryDelay);
    return;
  }
  if (SelectedLevel() != 1) {
    engine::SetShown(DailerButton, true);
    return;
  }
  // The second level starts without a call.
  GameManager* game = GameManager::_instance.Get();
  if (game == nullptr) return;
  game->StartingCar();
  game->ShowDrivingHud();
}

void GameUI::pauseBtn() {
  if (!Velmora::InputManager::Instance()->canInput()) return;
  if (GameManager* game = GameManager::_instance.Get()) game->Setstatus(GameManager::GameStatus::PAUSED);
  // Outside the check for the controller, so the page opens even when none is registered.
  engine::SetShown(PausePage, true);
}

void GameUI::OnCloned(const engine::CloneMap& map) {
  for (engine::Ref<engine::Object>* ref :
       {&PassengerInfoPage, &CompletePage, &FailedPage, &OutOfTime, &OutOfFuel, &startNstopBtn, &PausePage,
        &DailerPanel, &DailerButton, &introcamera, &PointingHand, &MapPointingHand, &RewardPage}) {
    map.Remap(*ref);
  }
  map.Remap(levelNoTxt);
  map.Remap(TotalPassengerscount);
  map.Remap(completedDrops);
}
