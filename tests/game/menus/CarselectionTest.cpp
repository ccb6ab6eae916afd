/*
 * Works the car selection screen by taps or by calling the page's own handlers, and checks both
 * what it shows and what it stores. The tests put ownership and the selected level in place first,
 * then call Open with a balance, which loads the scene, and step the world's time between actions.
 * Expected prices, names and figures come from a separately loaded garage, so they follow its
 * data. The last test needs no page and only feeds price texts to the parser.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/device/Application.h"
#include "engine/vehicle/VehicleController.h"
#include "game/core/CashManager.h"
#include "game/core/StaticDataHandler.h"
#include "game/menus/CarFigures.h"
#include "game/menus/Carselection.h"
#include "game/menus/Garage.h"
#include "game/menus/MenuOverlays.h"
#include "MenuWorld.h"

using Velmora::Constants;
using Velmora::StaticDataHandler;

class CarselectionTest : public MenuWorld {
 protected:
  // Car selection with the stored balance, once its buttons have popped in.
  Carselection& Open(int cash) {
    // The order matters: the balance has to be stored before Initialise takes it up, and both have
    // to be done before the page loads and compares cash with prices.
    world->Store().SetInt(Constants::TOTAL_CASH, cash);
    Velmora::CashManager::Instance()->Initialise();
    Load(Constants::CarSelection);
    world->RunFor(1.8);
    return *Carselection::Instance();
  }
  // A reference that is not set counts as hidden. Only the object's own flag is read, not those of
  // its parents.
  static bool ActiveSelf(const engine::Ref<engine::Object>& object) { return object && object->ActiveSelf(); }
};

TEST_F(CarselectionTest, TheGarageHoldsEveryCarOfTheGameInItsOrderWithAPriceEach) {
  engine::Result<game::Garage> garage = game::LoadGarage();
  ASSERT_TRUE(garage) << garage.Error();
  Carselection& page = Open(0);
  // Fatal, because the loop below uses the page's index on the garage's list as well.
  ASSERT_EQ(page.carsList.size(), garage->cars.size());
  ASSERT_EQ(page.carPrices, garage->prices);
  for (std::size_t i = 0; i < page.carsList.size(); ++i) {
    EXPECT_EQ(page.carsList[i]->GetComponent<engine::VehicleController>() != nullptr, true);
    EXPECT_EQ(page.carsList[i]->ActiveSelf(), i == 0) << "only the car on view is shown";
  }
  EXPECT_EQ(page.carName->text, garage->cars[0].name);
  EXPECT_FALSE(ActiveSelf(page.prevBtn));
  EXPECT_TRUE(ActiveSelf(page.nextBtn));
  EXPECT_TRUE(ActiveSelf(page.playBtn)) << "the first car is always owned";
  EXPECT_FALSE(ActiveSelf(page.buyBtn));
  EXPECT_EQ(page.carPrice->text, std::to_string(garage->prices[0]));
  EXPECT_TRUE(MenuOverlays::CashShown());
  EXPECT_TRUE(engine::Application::NeverSleep());
}

// The figures beside the name follow the car on show: each bar against the best of the garage.
TEST_F(CarselectionTest, TheFiguresFollowTheCarOnShow) {
  engine::Result<game::Garage> garage = game::LoadGarage();
  ASSERT_TRUE(garage) << garage.Error();
  Open(0);
  const game::CarFigures* figures = world->FindObjectOfType<game::CarFigures>();
  ASSERT_NE(figures, nullptr);
  std::vector<game::CarFigure> all;
  for (const engine::CarModel& model : garage->cars) all.push_back(game::FiguresOf(model));
  for (int car = 0; car < 3; ++car) {
    // The page opens on car 0, so only the later cars need a tap to reach them.
    if (car > 0) {
      ASSERT_TRUE(Tap("nextBtn"));
    }
    world->RunFor(0.5);  // past the input gate, and the bars drawn anew
    const game::FigureShares shares = game::SharesOf(all[static_cast<std::size_t>(car)], all);
    EXPECT_FLOAT_EQ(figures->topSpeed.bar->value, shares.topSpeed) << car;
    EXPECT_FLOAT_EQ(figures->braking.bar->value, shares.braking) << car;
    // The label shows the speed rounded to the nearest whole number, so 123.6 would read "124
    // km/h".
    EXPECT_EQ(figures->topSpeed.value->text, std::to_string(static_cast<int>(std::lround(
                                                 garage->cars[static_cast<std::size_t>(car)].handling.topSpeedKmh))) +
                                                 " km/h");
  }
}

// Browsing onto an unowned car and buying it with exactly its price, or with one less.
TEST_F(CarselectionTest, APurchaseNeedsTheWholePriceAndIsStoredAtOnce) {
  for (int shortBy : {0, 1}) {
    SCOPED_TRACE(shortBy == 0 ? "exactly the price" : "one less than the price");
    // The first pass buys this car, so without the delete the second pass would find it already
    // owned. Keys number the cars from 1 and the page from 0: key 2 is the car at index 1.
    world->Store().DeleteKey(StaticDataHandler::CarUnlockedKey(2));
    const int price = game::LoadGarage()->prices[1];
    Carselection& page = Open(price - shortBy);
    ASSERT_TRUE(Tap("nextBtn"));
    EXPECT_EQ(page.carIndex, 1);
    // Browsing alone already stores the index. The default of -1 keeps a missing key from passing
    // as a stored value.
    EXPECT_EQ(world->Store().GetInt(Constants::SELECTED_CAR_INDEX, -1), 1);
    EXPECT_TRUE(ActiveSelf(page.buyBtn));
    EXPECT_FALSE(ActiveSelf(page.playBtn));
    EXPECT_EQ(page.carPrice->text, std::to_string(price));
    EXPECT_EQ(page.carPrice->color, shortBy == 0 ? page.priceColor : page.tooDearColor)
        << "red while the cash falls short";
    Settle();
    ASSERT_TRUE(Tap("buyBtn"));
    const bool bought = shortBy == 0;
    EXPECT_EQ(world->Store().GetInt(StaticDataHandler::CarUnlockedKey(2), 0), bought ? 1 : 0);
    // At a price of 500, a balance of 500 ends at 0, while 499 stays 499 because a failed purchase
    // takes nothing.
    EXPECT_EQ(world->Store().GetInt(Constants::TOTAL_CASH, -1), bought ? 0 : price - shortBy);
    // The manager's balance has to agree with the stored one, so the two are checked separately.
    EXPECT_EQ(Velmora::CashManager::Instance()->GetCurrentBalance(), bought ? 0 : price - shortBy);
    EXPECT_EQ(ActiveSelf(page.playBtn), bought);
    EXPECT_EQ(ActiveSelf(page.buyBtn), !bought);
    EXPECT_EQ(ActiveSelf(page.notEnough), !bought);
    if (!bought) {
      // A second failed tap 1 s later: the message still goes 1.3 s after the first one.
      world->RunFor(1.0);
      ASSERT_TRUE(Tap("buyBtn"));
      EXPECT_TRUE(ActiveSelf(page.notEnough));
      // The first tap is now at least 1.35 s back, past the 1.3 s, but the second only about 0.35
      // s. A timer started again by the second tap would still show the message.
      world->RunFor(0.35);
      EXPECT_FALSE(ActiveSelf(page.notEnough)) << "the message goes 1.3 s after the first tap";
      EXPECT_EQ(world->Store().GetInt(Constants::TOTAL_CASH, -1), price - shortBy);
    }
  }
}

TEST_F(CarselectionTest, ABoughtCarIsStillOwnedAfterARestart) {
  const int price = game::LoadGarage()->prices[1];
  // The 5 left after the purchase is an amount that can be recognised again after the restart.
  Carselection& page = Open(price + 5);
  page.rightButton();
  Settle();
  page.Buy();
  ASSERT_TRUE(ActiveSelf(page.playBtn));
  Restart();
  // Open writes the balance it is given, so it gets the one the manager holds after the restart. A
  // fixed 5 here would hide a balance that was lost.
  Carselection& again = Open(Velmora::CashManager::Instance()->GetCurrentBalance());
  EXPECT_EQ(Velmora::CashManager::Instance()->GetCurrentBalance(), 5);
  EXPECT_EQ(again.carIndex, 0) << "the garage opens on the first car again";
  again.rightButton();
  EXPECT_TRUE(ActiveSelf(again.playBtn));
  EXPECT_FALSE(ActiveSelf(again.buyBtn));
  EXPECT_TRUE(ActiveSelf(again.ownedMark));
}

// Whatever wrote the ownership key, only 0 (or no key) leaves the car for sale: a car paid for
// is never sold again.
TEST_F(CarselectionTest, AnyStoredOwnershipButZeroOwnsTheCar) {
  // Besides 0 and the 1 that a purchase stores, 2 and -1 stand for other values, so a test for
  // exactly 1 or for more than 0 would fail here.
  for (const int stored : {0, 1, 2, -1}) {
    SCOPED_TRACE(stored);
    world->Store().SetInt(StaticDataHandler::CarUnlockedKey(2), stored);
    Carselection& page = Open(0);
    page.rightButton();
    Settle();
    EXPECT_EQ(ActiveSelf(page.buyBtn), stored == 0);
    EXPECT_EQ(ActiveSelf(page.playBtn), stored != 0);
  }
}

// Play records the car; the first two levels show their objective first, later ones drive.
TEST_F(CarselectionTest, PlayShowsTheObjectiveOfTheFirstTwoLevelsElseLoadsTheGame) {
  struct Case {
    int level;
    const char* objective;  // term, or nullptr
  };
  for (const Case& c : {Case{0, "Level_1_objective"}, Case{1, "Level_2_objective"}, Case{2, nullptr}}) {
    SCOPED_TRACE("level " + std::to_string(c.level + 1));
    // Makes the second car owned, so that the page offers Play for it in each case.
    world->Store().SetInt(StaticDataHandler::CarUnlockedKey(2), 1);
    // Levels count from 0 here, while the terms count from 1: level 0 goes with
    // "Level_1_objective".
    StaticDataHandler::Instance()->SelectedLevel = c.level;
    Carselection& page = Open(0);
    page.rightButton();
    Settle();
    page.Play();
    // The index as the page counts it, so the second car is recorded as 1.
    EXPECT_EQ(StaticDataHandler::Instance()->SelectedCar, 1);
    world->RunFor(0.3);
    if (c.objective != nullptr) {
      EXPECT_TRUE(ActiveSelf(page.ObjectivePage));
      EXPECT_EQ(page.ObjectiveText->text, engine::Term(c.objective));
      EXPECT_EQ(Active(), Constants::CarSelection);
      // With an objective on show, the game loads only after this step; without one, Play leads
      // there directly. Both ways meet at the wait below.
      page.objectiveContinue();
    }
    WaitForScene(Constants::GameScene);
  }
}

TEST_F(CarselectionTest, PricesNeedOneWholeNumberPerCar) {
  struct Case {
    const char* text;
    const char* problem;  // nullptr: accepted
  };
  // Numbers are judged by value and not by how they are written: 1e1 and 2.0e1 pass as 10 and 20,
  // while 1.5 does not. The two 1e20 cases lie far outside the range of int and have to be refused
  // with a message that names the limits.
  const Case cases[] = {
      {R"({"prices": [0, 10, 20]})", nullptr},
      {R"({"prices": [0, 10]})", "prices: needs 3 prices"},
      {R"({"prices": [0, -1, 20]})", "prices[1]"},
      {R"({"prices": [0, 1.5, 20]})", "prices[1]: expected a whole number"},
      {R"({"prices": [0, 1e20, 20]})", "prices[1]: 1e+20 is too large, outside 0 to 2147483647"},
      {R"({"prices": [0, -1e20, 20]})", "prices[1]: -1e+20 is too small, outside 0 to 2147483647"},
      {R"({"prices": [0, 1e1, 2.0e1]})", nullptr},
      {R"({"cost": [0, 1, 2]})", "prices: missing"},
      {"{", "garage.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The 3 is the number of cars, so a list of two prices is refused even though each price in it
    // is valid.
    engine::Result<std::vector<int>> prices = game::ParseCarPrices("garage.json", c.text, 3);
    if (c.problem == nullptr) {
      ASSERT_TRUE(prices) << prices.Error();
      // One expected list is enough, because both accepted texts stand for the same three prices.
      EXPECT_EQ(*prices, (std::vector<int>{0, 10, 20}));
    } else {
      ASSERT_FALSE(prices);
      EXPECT_NE(prices.Error().find(c.problem), std::string::npos) << prices.Error();
      // With a start position of 0, rfind can match only at the very beginning, which makes this a
      // check of the prefix.
      EXPECT_EQ(prices.Error().rfind("garage.json", 0), 0u) << "names the file: " << prices.Error();
    }
  }
}
