/*
 * Plays the menus without a user, one decision per Step. Each step looks at the scene and the page
 * on view and tries at most one tap that brings the career forward: into the level selection, on
 * to the highest open level, then through the garage to play. The run ends in Finish, either
 * because the career is complete or because one screen stayed too long. Afterwards Step taps
 * nothing more and only reports whether a menu scene is active.
 */
#include "game/menus/MenuAutoplay.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Layout.h"
#include "game/core/CashManager.h"
#include "game/core/Constants.h"
#include "game/core/NumberFormat.h"
#include "game/core/StaticDataHandler.h"
#include "game/menus/Carselection.h"
#include "game/menus/LevelSelection.h"
#include "game/menus/MenuOverlays.h"
#include "game/menus/MenuScript.h"
#include "game/menus/UI.h"
#include "game/session/SessionContent.h"

using Velmora::StaticDataHandler;

namespace {

// How far the career has come, the tail of the autoplay's last line.
std::string Tally(int levelsCompleted, int cash, int carsOwned) {
  return std::to_string(levelsCompleted) + " levels completed, cash " + Velmora::FormatN0(cash) + ", cars owned " +
         std::to_string(carsOwned);
}

}  // namespace

std::string MenuPilot::ClosingLine(int levelsCompleted, int cash, int carsOwned) {
  return "autoplay: career complete: " + Tally(levelsCompleted, cash, carsOwned);
}

bool MenuPilot::Step(engine::World& world) {
  world_ = &world;
  const std::string scene = world.ActiveSceneName();
  const bool menus = scene == Velmora::Constants::HOME || scene == Velmora::Constants::CarSelection;
  if (done_ || !menus) return menus;
  std::string screen = scene;
  // The level page lives in the same scene as the main menu, so it gets a name of its own and
  // moving between the two restarts the stuck clock. The other pages of that scene share one name
  // and one clock.
  if (scene == Velmora::Constants::HOME && engine::IsShown(UI::Instance()->LevelSelection)) {
    screen += "/levels";
  }
  if (screen != screen_) {
    screen_ = screen;
    screenSince_ = world.Time();
  }
  // Measured from the step that first saw this screen, so taps that lead nowhere do not extend the
  // time.
  if (world.Time() - screenSince_ > stuckAfter) {
    Finish(false, "stuck on " + screen_);
    return true;
  }
  if (scene == Velmora::Constants::HOME) {
    StaticDataHandler& data = *StaticDataHandler::Instance();
    // The unlocked count runs one ahead of the completed levels: with 10 levels, 11 means all are
    // done.
    if (data.GetUnlockedLevels() > data.totalLevels) {
      Finish(true, "");
      return true;
    }
    // Looked at before the pages, so an open exit dialog is answered with no before anything else
    // is tapped.
    if (MenuOverlays::ExitDialogShown()) {
      if (engine::Object* dialog = MenuOverlays::ExitDialog()) TapWhenReady(dialog->FindDescendant("NoBtn"));
      return true;
    }
    UI& ui = *UI::Instance();
    const MenuScript* menu = ui.Menu ? ui.Menu->GetComponent<MenuScript>() : nullptr;
    if (engine::IsShown(ui.LevelSelection)) {
      OnLevelSelection();
    } else if (menu != nullptr && engine::IsShown(menu->replaysPage)) {
      OnReplays(*menu->replaysPage);
    } else if (engine::IsShown(ui.Menu)) {
      OnMainMenu();
    } else if (engine::IsShown(ui.Controls) || engine::IsShown(ui.Settings)) {
      // Settings and the controls page are passed through back to the menu.
      engine::Object* page = engine::IsShown(ui.Controls) ? ui.Controls.Get() : ui.Settings.Get();
      TapWhenReady(page->FindDescendant("backbtn"));
    }
  } else {
    OnCarSelection();
  }
  return true;
}

void MenuPilot::OnMainMenu() {
  MenuScript* menu = UI::Instance()->Menu->GetComponent<MenuScript>();
  if (menu != nullptr) TapWhenReady(menu->Play.Get());
}

void MenuPilot::OnReplays(engine::Object& page) { TapWhenReady(page.FindDescendant("backBtn")); }

void MenuPilot::OnLevelSelection() {
  LevelSelection& page = *LevelSelection::Instance();
  if (!page.backBtn || !page.backBtn->interactable) return;  // still coming up
  if (engine::IsShown(page.loadingPage)) return;             // a level was picked
  const int open = std::clamp(page.unlockedLevels, 1, page.totalLevels);
  // With 5 levels open the set is (5 - 1) / 3 = 1 and the button has index 4. From set 0 the pilot
  // taps the right arrow first and picks the level in a later step.
  const int set = LevelSelection::SetFor(open, page.totalLevels, page.whichSet);
  if (page.whichSet < set) {
    TapWhenReady(page.rightBtn.Get());
  } else if (page.whichSet > set) {
    TapWhenReady(page.leftBtn.Get());
  } else if (static_cast<std::size_t>(open - 1) < page.levels.size()) {
    TapWhenReady(&page.levels[static_cast<std::size_t>(open - 1)]->GetObject());
  }
}

void MenuPilot::OnCarSelection() {
  Carselection& garage = *Carselection::Instance();
  if (engine::IsShown(garage.loadingPage)) return;
  if (engine::IsShown(garage.ObjectivePage)) {
    TapWhenReady(garage.ObjectivePage->FindDescendant("Continue"));
    return;
  }
  const int cars = static_cast<int>(garage.carsList.size());
  // Counts up from car 0 and stops at the first car not owned, so a car owned beyond such a gap is
  // not considered.
  int newest = 0;
  while (newest + 1 < cars && garage.IsOwned(newest + 1)) ++newest;
  // The next car is bought once the cash covers it; then the newest owned car is played.
  int target = newest;
  const int balance = Velmora::CashManager::Instance()->GetCurrentBalance();
  // With cars 0 and 1 owned, car 2 priced 500 and a balance of 600, car 2 becomes the target. With
  // a balance of 400 the target stays car 1, which is played.
  const bool buying = newest + 1 < cars && static_cast<std::size_t>(newest + 1) < garage.carPrices.size() &&
                      balance >= garage.carPrices[static_cast<std::size_t>(newest + 1)];
  if (buying) target = newest + 1;
  // Buying and playing concern the car on view, so the arrows come first, one tap per step, until
  // carIndex reaches the target.
  if (garage.carIndex < target) {
    TapWhenReady(garage.nextBtn.Get());
  } else if (garage.carIndex > target) {
    TapWhenReady(garage.prevBtn.Get());
  } else if (buying) {
    // The purchase is logged only when the tap went through; otherwise a later step tries again.
    if (TapWhenReady(garage.buyBtn.Get())) {
      engine::log::Info("autoplay: bought car ", target, " for ", garage.carPrices[static_cast<std::size_t>(target)]);
    }
  } else {
    TapWhenReady(garage.playBtn.Get());
  }
}

bool MenuPilot::TapWhenReady(engine::Object* object) {
  // A tap function set from outside replaces the pilot's own tapper. Both report whether the tap
  // was made, and only those that were are counted.
  const bool tapped = tap ? tap(object) : tapper_.TapWhenReady(*world_, object);
  taps_ += tapped ? 1 : 0;
  return tapped;
}

void MenuPilot::Finish(bool complete, const std::string& why) {
  done_ = true;
  complete_ = complete;
  StaticDataHandler& data = *StaticDataHandler::Instance();
  const engine::Result<const SessionContent*> content = SessionContent::Get();
  // Without the session content only car 0 is counted, which is always owned.
  const int cars = content ? static_cast<int>((*content)->cars.size()) : 1;
  int owned = 0;
  for (int car = 0; car < cars; ++car) owned += Carselection::IsOwned(car) ? 1 : 0;
  // One less than the unlocked count, held to the number of levels: a count of 4 means 3
  // completed.
  const int completed = std::min(data.GetUnlockedLevels() - 1, data.totalLevels);
  const int cash = Velmora::CashManager::Instance()->GetCurrentBalance();
  if (complete) {
    summary_ = ClosingLine(completed, cash, owned);
    engine::log::Info(summary_);
  } else {
    summary_ = "autoplay: " + why + " after " + Tally(completed, cash, owned);
    engine::log::Warn(summary_);
  }
  // Comes last, when the summary is already stored and logged.
  if (quitWhenDone) world_->Quit();
}

MenuAutoplay& AttachMenuAutoplay(engine::World& world) {
  engine::Object& holder = world.CreateObject("MenuAutoplay");
  // The pilot works across several scenes, so its holder must outlive the change from one to the
  // next.
  world.KeepAlive(holder);
  return holder.AddComponent<MenuAutoplay>();
}
