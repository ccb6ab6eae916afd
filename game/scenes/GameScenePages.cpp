// The level's pages until the real ones exist: plain panels named after them (the objects the
// session shows and hides), each with a title and its one plain way on, so a level can always
// be left: resume after a pause, give up a rescue, collect the reward, go to the next level or
// retry a failed one. No ads and no pop-in here.
#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/core/CashManager.h"
#include "game/core/Constants.h"
#include "game/core/InputManager.h"
#include "game/core/StaticDataHandler.h"
#include "game/scenes/GameSceneParts.h"
#include "game/session/GameManager.h"
#include "game/session/GameUI.h"
#include "game/session/Timer.h"
#include "game/ui/Kit.h"
#include "engine/vehicle/VehicleController.h"

namespace game::scene {
namespace {

using Status = GameManager::GameStatus;

// Runs a step each time its page is shown.
class OnPageShown : public engine::Component {
 public:
  explicit OnPageShown(std::function<void()> step) : step_(std::move(step)) {}
  OnPageShown(const OnPageShown&) = default;

 protected:
  void OnEnable() override {
    if (step_) step_();
  }

 private:
  std::function<void()> step_;
};

bool Gate() { return Velmora::InputManager::Instance()->canInput(); }
GameManager* Game() { return GameManager::_instance.Get(); }
Velmora::StaticDataHandler& Selection() { return *Velmora::StaticDataHandler::Instance(); }

void Show(const engine::Ref<engine::Object>& page, bool shown) {
  if (engine::Object* object = page.Get()) object->SetActive(shown);
}

void ReloadLevel() { engine::World::Current().LoadScene(Velmora::Constants::GameScene); }

// A plain panel named after the page, with its title and its one way on.
engine::Object& Placeholder(engine::Object& canvas, const std::string& name, const kit::Caption& title, const kit::Caption& action,
                            kit::Tone tone, std::function<void(engine::Object& page)> onAction) {
  kit::PageParts page = kit::Page(canvas, name, {900.0f, 480.0f}, title);
  const kit::ButtonParts button =
      kit::TextButton(*page.panel.content, name + " Button", kit::Place::Center({0.0f, -20.0f}, {420.0f, 128.0f}),
                      action, tone);
  engine::Object* pageObject = page.root;
  button.button->onClick.Add(button.button, [onAction, pageObject] { onAction(*pageObject); });
  page.scope->firstSelected = button.object;
  page.root->AddComponent<FocusWhenShown>();
  page.root->SetActive(false);
  return *page.root;
}

}  // namespace

void BuildPlaceholderPages(engine::Object& canvas, GameUI& ui) {
  ui.PausePage = &Placeholder(canvas, "PausePage", kit::Caption::Term("Paused"), kit::Caption::Term("Continue"), kit::Tone::Success,
                              [](engine::Object& page) {
                                if (!Gate()) return;
                                if (GameManager* game = Game()) game->Setstatus(Status::PAUSERESUME);
                                page.SetActive(false);
                              });

  GameUI* switchboard = &ui;
  ui.OutOfFuel = &Placeholder(canvas, "OutOfFuel", kit::Caption::Term("Out_of_fuel"), kit::Caption::Term("Give_up"), kit::Tone::Danger,
                              [switchboard](engine::Object& page) {
                                GameManager* game = Game();
                                if (game != nullptr) {
                                  if (auto* car = game->Car()) game->AddFuel(static_cast<int>(car->FuelTank()) + 50);
                                  game->Setstatus(Status::FAILED);
                                }
                                Show(switchboard->FailedPage, true);
                                page.SetActive(false);
                              });
  // While the dialog is up the tank holds a little, which ends the empty-tank checks.
  ui.OutOfFuel->AddComponent<OnPageShown>([] {
    if (GameManager* game = Game()) game->AddFuel(10);
  });

  ui.OutOfTime = &Placeholder(canvas, "OutOfTime", kit::Caption::Term("Out_of_time"), kit::Caption::Term("Give_up"), kit::Tone::Danger, [switchboard](engine::Object& page) {
                                if (!Gate()) return;
                                Show(switchboard->FailedPage, true);
                                page.SetActive(false);
                              });

  ui.FailedPage = &Placeholder(canvas, "FailedPage", kit::Caption::Term("Level_failed"), kit::Caption::Term("Retry"), kit::Tone::Primary, [](engine::Object&) {
                                 if (Gate()) ReloadLevel();
                               });

  ui.CompletePage = &Placeholder(canvas, "CompletePage", kit::Caption::Term("Level_complete"), kit::Caption::Term("Next"), kit::Tone::Success, [](engine::Object&) {
                                   if (!Gate()) return;
                                   Velmora::StaticDataHandler& selection = Selection();
                                   selection.SelectedLevel = std::min(selection.SelectedLevel + 1, selection.totalLevels - 1);
                                   ReloadLevel();
                                 });
  ui.CompletePage->AddComponent<OnPageShown>([] {
    if (GameManager* game = Game()) game->Setstatus(Status::COMPLETED);
    Selection().SetUnlockedLevels();
  });

  ui.RewardPage = &Placeholder(canvas, "RewardPage", kit::Caption::Term("Reward"), kit::Caption::Term("Collect"), kit::Tone::Primary, [switchboard](engine::Object& page) {
                                 if (!Gate()) return;
                                 const GameManager* game = Game();
                                 const int reward =
                                     game != nullptr ? GameManager::Entry(game->RewardLevelwise, Selection().SelectedLevel) : 0;
                                 Selection().cashCollected = reward;
                                 Velmora::CashManager::Instance()->AddCash(reward);
                                 Show(switchboard->CompletePage, true);
                                 page.SetActive(false);
                               });
  ui.RewardPage->AddComponent<OnPageShown>([] {
    if (Timer* countdown = Timer::instance.Get()) countdown->canCount = false;
  });
}

}  // namespace game::scene
