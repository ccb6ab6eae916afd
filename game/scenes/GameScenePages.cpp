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

engine::Object& Placeholder(engine::Scene& scene, engine::Object& canvas, const std::string& name,
                            const std::string& title, const std::string& line, const std::string& action,
                            glm::vec4 actionColor, std::function<void(engine::Object& page)> onAction) {
  engine::Object* card = nullptr;
  engine::Object& page = PageWithCard(scene, canvas, name, {900.0f, 520.0f}, &card);
  Label(scene, *card, name + " Title", title, 64.0f, style::kAccent, {0.0f, 160.0f}, {860.0f, 90.0f}, true);
  Label(scene, *card, name + " Line", line, 36.0f, style::kMuted, {0.0f, 40.0f}, {820.0f, 110.0f});
  engine::Button& button = TextButton(scene, *card, name + " Button", action, {0.5f, 0.5f}, {0.0f, -150.0f},
                                      {360.0f, 110.0f}, actionColor, style::kDark, 40.0f);
  engine::Object* pageObject = &page;
  button.onClick.Add(&button, [onAction, pageObject] { onAction(*pageObject); });
  page.SetActive(false);
  return page;
}

}  // namespace

void BuildPlaceholderPages(engine::Scene& scene, engine::Object& canvas, GameUI& ui) {
  ui.PausePage = &Placeholder(scene, canvas, "PausePage", "PAUSED", "The taxi waits for you.", "RESUME", style::kGo,
                              [](engine::Object& page) {
                                if (!Gate()) return;
                                if (GameManager* game = Game()) game->Setstatus(Status::PAUSERESUME);
                                page.SetActive(false);
                              });

  GameUI* switchboard = &ui;
  ui.OutOfFuel = &Placeholder(scene, canvas, "OutOfFuel", "OUT OF FUEL", "The tank is empty.", "GIVE UP", style::kStop,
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

  ui.OutOfTime = &Placeholder(scene, canvas, "OutOfTime", "OUT OF TIME", "The passenger will not wait any longer.",
                              "GIVE UP", style::kStop, [switchboard](engine::Object& page) {
                                if (!Gate()) return;
                                Show(switchboard->FailedPage, true);
                                page.SetActive(false);
                              });

  ui.FailedPage = &Placeholder(scene, canvas, "FailedPage", "LEVEL FAILED", "Try the shift again.", "RETRY",
                               style::kAccent, [](engine::Object&) {
                                 if (Gate()) ReloadLevel();
                               });

  ui.CompletePage = &Placeholder(scene, canvas, "CompletePage", "LEVEL COMPLETE", "The next level is open.", "NEXT",
                                 style::kGo, [](engine::Object&) {
                                   if (!Gate()) return;
                                   Velmora::StaticDataHandler& selection = Selection();
                                   selection.SelectedLevel = std::min(selection.SelectedLevel + 1, selection.totalLevels - 1);
                                   ReloadLevel();
                                 });
  ui.CompletePage->AddComponent<OnPageShown>([] {
    if (GameManager* game = Game()) game->Setstatus(Status::COMPLETED);
    Selection().SetUnlockedLevels();
  });

  ui.RewardPage = &Placeholder(scene, canvas, "RewardPage", "SHIFT DONE", "Every passenger reached their stop.",
                               "COLLECT", style::kAccent, [switchboard](engine::Object& page) {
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
