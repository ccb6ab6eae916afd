/*
 * Runs the garage screen: stepping through the cars, buying one and leaving for the drive or the
 * menu. carIndex is the state the handlers share; a step changes it, stores it, switches the
 * visible car and lets SetUI refresh price, name and buttons. Owned cars and the chosen car and
 * level go through StaticDataHandler, cash through CashManager. The button handlers first ask
 * InputManager whether input is accepted and do nothing when refused. Delayed calls are made by
 * name and rely on the table in Methods.
 */
#include "game/menus/Carselection.h"

#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/services/localization/Localization.h"
#include "game/ads/AdManager.h"
#include "game/core/CashManager.h"
#include "game/core/Constants.h"
#include "game/core/InputManager.h"
#include "game/core/StaticDataHandler.h"
#include "game/menus/MenuOverlays.h"
#include "game/pages/PopIn.h"

using Velmora::Ads::AdManager;
using Velmora::Ads::InterstialPlacement;

void Carselection::Awake() { buttonsScale(); }

void Carselection::buttonsScale() {
  PopIn({{BackBtn.Get(), kButtonFrom, 0.5f},
         {nextBtn.Get(), kButtonFrom, 0.5f},
         {buyBtn.Get(), kButtonFrom, 0.5f},
         {playBtn.Get(), kButtonFrom, 0.5f},
         {prevBtn.Get(), kButtonFrom, 0.5f}});
}

void Carselection::Start() {
  // For the rest of the run, the game included.
  engine::Application::SetNeverSleep(true);
}

void Carselection::OnEnable() {
  CheckArrows();
  SetUI();
  MenuOverlays::ShowCash(true);
  AdManager& ads = *AdManager::Instance();
  for (InterstialPlacement placement :
       {InterstialPlacement::LEVEL_PAUSE, InterstialPlacement::LEVEL_RESULT, InterstialPlacement::OTHER}) {
    // Requests are made early, on entering the garage, and only for placements with no ad
    // available yet.
    if (!ads.IsInterstitialAvailable(placement)) ads.RequestInterstitial(placement);
  }
}

void Carselection::OnDisable() { MenuOverlays::ShowCash(false); }

// Sets the arrows for the two ends of the list; an index between them leaves both as they are, and
// the step handlers set them from there.
void Carselection::CheckArrows() {
  if (carIndex == 0) {
    engine::SetShown(prevBtn, false);
    engine::SetShown(nextBtn, true);
  }
  if (carIndex == LastIndex()) {
    engine::SetShown(prevBtn, true);
    engine::SetShown(nextBtn, false);
  }
}

bool Carselection::IsOwned(int index) {
  // Any stored value but 0 marks a bought car: a car paid for is never sold again.
  return index == 0 || Velmora::StaticDataHandler::Instance()->GetUnlockedCar(index + 1) != 0;
}

void Carselection::SetUI() {
  // A negative index turns into a very large one here, so the range checks below reject it along
  // with one past the end.
  const std::size_t at = static_cast<std::size_t>(carIndex);
  if (engine::Text* price = carPrice.Get(); price != nullptr && at < carPrices.size()) {
    price->text = std::to_string(carPrices[at]);
    // The price turns red while the balance does not cover it.
    price->color = Velmora::CashManager::Instance()->GetCurrentBalance() < carPrices[at] ? tooDearColor : priceColor;
  }
  if (engine::Text* name = carName.Get(); name != nullptr && at < carNames.size()) name->text = carNames[at];
  const bool owned = IsOwned(carIndex);
  engine::SetShown(buyBtn, !owned);
  engine::SetShown(playBtn, owned);
  engine::SetShown(priceRow, !owned);
  engine::SetShown(ownedMark, owned);
}

void Carselection::ShowOnly(int index) {
  // Goes through the whole list, so whichever car was visible is hidden; an index outside the list
  // hides them all.
  for (std::size_t i = 0; i < carsList.size(); ++i) engine::SetShown(carsList[i], static_cast<int>(i) == index);
}

void Carselection::rightButton() {
  if (!Velmora::InputManager::Instance()->canInput(0.25f, true)) return;
  if (carIndex < LastIndex()) {
    ++carIndex;
    // Stored at each step, so the store holds the car last looked at, bought or not.
    GetWorld().Store().SetInt(Velmora::Constants::SELECTED_CAR_INDEX, carIndex);
    ShowOnly(carIndex);
    engine::SetShown(prevBtn, true);
    engine::SetShown(nextBtn, carIndex != LastIndex());
  }
  SetUI();
}

void Carselection::leftButton() {
  if (!Velmora::InputManager::Instance()->canInput(0.25f, true)) return;
  if (carIndex > 0) {
    --carIndex;
    GetWorld().Store().SetInt(Velmora::Constants::SELECTED_CAR_INDEX, carIndex);
    ShowOnly(carIndex);
    StartSequence(Spawn(0.1f));
    engine::SetShown(prevBtn, carIndex != 0);
    engine::SetShown(nextBtn, true);
  }
  SetUI();
}

engine::Sequence Carselection::Spawn(float time) {
  // The time is taken by value because the rest runs later, after the caller's arguments are gone.
  co_await engine::WaitSeconds{time};
  engine::SetShown(loadingPage, false);
}

void Carselection::Buy() {
  if (!Velmora::InputManager::Instance()->canInput(0.25f, true)) return;
  const std::size_t at = static_cast<std::size_t>(carIndex);
  if (at >= carPrices.size()) return;  // a car without a price cannot be bought
  const int price = carPrices[at];
  Velmora::CashManager& wallet = *Velmora::CashManager::Instance();
  // Must come before the comparison, which reads currentCash directly.
  if (!wallet.hasInitialised) wallet.Initialise();
  // Cash equal to the price is enough: 500 buys a car for 500.
  if (wallet.currentCash < price) {
    engine::log::Info("Not Enough");
    engine::SetShown(notEnough, true);
    // Looked up by text in Methods, which must list this name; the message disappears after 1.3 s.
    Invoke("enough", 1.3f);
    return;
  }
  {
    // The car and its price are stored together: a game stopped at any moment has either sold
    // the car or kept the cash.
    engine::StoreTransaction together(GetWorld().Store());
    // A refused deduction returns before the car is marked as bought, so no car is unlocked
    // without payment.
    if (!wallet.DeductCash(price)) return;
    Velmora::StaticDataHandler::Instance()->SetUnlockedCar(carIndex + 1);
  }
  engine::log::Info("Buy");
  // The car now counts as owned, so this replaces the buy button and price with the play button
  // and the owned mark.
  SetUI();
}

void Carselection::enough() { engine::SetShown(notEnough, false); }

void Carselection::Play() {
  if (!Velmora::InputManager::Instance()->canInput(0.25f, true)) return;
  Velmora::StaticDataHandler& data = *Velmora::StaticDataHandler::Instance();
  // Set before the level is checked, so the choice is recorded on both ways out of this method.
  data.SelectedCar = carIndex;
  engine::log::Info("carIndex", carIndex);
  // The first two levels stop at their objective page, and objectiveContinue starts the load from
  // there; other levels load at once.
  if (data.SelectedLevel == 0 || data.SelectedLevel == 1) {
    engine::SetShown(ObjectivePage, true);
    if (engine::Text* text = ObjectiveText.Get()) {
      const engine::TranslationOptions options{.fixRightToLeft = true, .keepNumbersLeftToRight = true};
      text->text = data.SelectedLevel == 0 ? engine::Term("Level_1_objective", options)
                                           : engine::Term("Level_2_objective", options);
    }
    return;
  }
  engine::SetShown(loadingPage, true);
  StartSequence(data.LoadYourAsyncScene(Velmora::Constants::GameScene));
}

void Carselection::objectiveContinue() {
  if (!Velmora::InputManager::Instance()->canInput(0.25f, true)) return;
  engine::SetShown(loadingPage, true);
  Velmora::StaticDataHandler& data = *Velmora::StaticDataHandler::Instance();
  data.SelectedCar = carIndex;
  StartSequence(data.LoadYourAsyncScene(Velmora::Constants::GameScene));
  MenuOverlays::ShowCash(false);
}

void Carselection::Back() {
  if (!Velmora::InputManager::Instance()->canInput(0.25f, true)) return;
  engine::SetShown(loadingPage, true);
  // A blocking load, made from the deferred calls of this frame: loaded inside the tap, it
  // would destroy the button while the tap is still being delivered to it.
  Invoke("LoadMenu", 0.0f);
}

void Carselection::LoadMenu() { GetWorld().LoadScene(Velmora::Constants::HOME); }

// Points the clone's references at its own copies of the objects. A new reference field has to be
// added here as well.
void Carselection::OnCloned(const engine::CloneMap& map) {
  for (auto& car : carsList) map.Remap(car);
  map.Remap(ObjectiveText);
  map.Remap(prevBtn);
  map.Remap(BackBtn);
  map.Remap(nextBtn);
  map.Remap(buyBtn);
  map.Remap(playBtn);
  map.Remap(loadingPage);
  map.Remap(notEnough);
  map.Remap(ObjectivePage);
  map.Remap(carPrice);
  map.Remap(carName);
  map.Remap(priceRow);
  map.Remap(ownedMark);
}

const engine::MethodTable& Carselection::Methods() const {
  // Built on the first call and shared by all instances. The texts must match those passed to
  // Invoke in Buy and Back, since the compiler does not check them.
  static const engine::MethodTable table =
      engine::MethodTable::Of<Carselection>({{"enough", &Carselection::enough}, {"LoadMenu", &Carselection::LoadMenu}});
  return table;
}
