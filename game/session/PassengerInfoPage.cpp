/*
 * Words the page for a boarding or a finished ride and, on closing, hands the taxi back to the
 * player. Showing and closing both branch on the car manager's Dropcomplete flag, which closing
 * after a drop clears, so the flag has to be set again before the page next speaks of a finished
 * ride. The countdown is held through the timer's canCount between the two.
 */
#include "game/session/PassengerInfoPage.h"

#include "engine/core/Object.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Colliders.h"
#include "engine/services/localization/Localization.h"
#include "engine/ui/Tween.h"
#include "game/session/CarManager.h"
#include "game/session/GameManager.h"
#include "game/session/GameUI.h"
#include "game/session/Timer.h"
#include "game/ui/KeyHints.h"

namespace {

// A title that is not set is skipped, so a page may lack either one.
void Show(engine::Text* text, bool shown) {
  if (text != nullptr) text->GetObject().SetActive(shown);
}

// Switching this on cannot revive the countdown of a decided level: a finished timer puts canCount
// back to false in its own Update.
void SetCountdown(bool on) {
  if (Timer* countdown = Timer::instance.Get()) countdown->canCount = on;
}

}  // namespace

void PassengerInfoPage::OnEnable() {
  // Unfolds sideways from zero width on every showing.
  engine::ScaleFrom(GetObject(), {0.0f, 1.0f, 0.0f}, 0.0f, 8.0f, engine::Ease::OutExpo);
  SetCountdown(false);
  const CarManager* ride = CarManager::instance.Get();
  // Without a car manager the page reads as a boarding.
  const bool afterDrop = ride != nullptr && ride->Dropcomplete;
  Show(titleDrop.Get(), afterDrop);
  Show(titlePick.Get(), !afterDrop);
  const char* term = afterDrop ? kAfterDropTerm : kAfterPickUpTerm;
  if (engine::Text* text = Instructions.Get()) {
    // A language without the term still gets the instruction, in the term's own words.
    std::string translation = engine::Localization::Main().GetTranslation(term);
    text->text = translation.empty() ? term : translation;
    // After a drop it tells how to take the next call: by the phone's key while keys are in use.
    const std::string key = afterDrop ? kit::KeyLabel(engine::InputSystem::Of(GetWorld()), "Call") : std::string();
    std::string keys = key.empty() ? std::string() : engine::Localization::Main().GetTranslation(kAfterDropKeysTerm);
    // The 5 is the length of "{key}": with the key "P", "Press {key}" becomes "Press P". When
    // there is no key or no marker in the text, the instruction set above stays.
    if (const std::size_t at = keys.find("{key}"); at != std::string::npos) text->text = keys.replace(at, 5, key);
  }
}

void PassengerInfoPage::Start() {
  // From here on a close takes the boarding branch until a drop sets the flag again.
  if (CarManager* ride = CarManager::instance.Get()) ride->Dropcomplete = false;
}

void PassengerInfoPage::CloseBtn() {
  CarManager* ride = CarManager::instance.Get();
  GameManager* game = GameManager::_instance.Get();
  GameUI* ui = GameUI::instance.Get();
  // The parent is hidden when there is one, so whatever else hangs under it disappears with the
  // page.
  engine::Object* page = GetObject().Parent() != nullptr ? GetObject().Parent() : &GetObject();
  if (game != nullptr && game->LevelOver()) {
    page->SetActive(false);  // a decided level: the taxi stays and the countdown stands
    return;
  }
  if (ride != nullptr) ride->ReachedPickUP_Point = false;
  // A kinematic body ignores forces, so the taxi cannot be driven until this gives it back to
  // physics.
  auto release = [game] {
    if (engine::Rigidbody* body = game != nullptr ? game->Body() : nullptr) body->SetKinematic(false);
  };
  auto showPhone = [ui](bool shown) {
    if (engine::Object* phone = ui != nullptr ? ui->DailerButton.Get() : nullptr) phone->SetActive(shown);
  };
  if (ride != nullptr && ride->Dropcomplete) {
    if (engine::Object* map = game != nullptr ? game->minimap.Get() : nullptr) map->SetActive(false);
    release();
    if (engine::Canvas* canvas = game != nullptr ? game->InGamecanvas.Get() : nullptr) canvas->SetEnabled(false);
    showPhone(true);
    // Left set, this would make the next boarding page read as a drop, and its closing would take
    // this branch too.
    ride->Dropcomplete = false;
  } else {
    showPhone(false);
    if (engine::Canvas* canvas = game != nullptr ? game->MainCanvas.Get() : nullptr) canvas->SetEnabled(true);
    release();
  }
  page->SetActive(false);
  SetCountdown(true);
}

void PassengerInfoPage::OnCloned(const engine::CloneMap& map) {
  map.Remap(Instructions);
  map.Remap(titlePick);
  map.Remap(titleDrop);
}
