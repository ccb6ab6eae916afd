#include <gtest/gtest.h>

#include "game/core/CashManager.h"
#include "game/core/NumberFormat.h"
#include "game/core/StaticDataHandler.h"
#include "game/menus/Garage.h"
#include "game/menus/MenuAutoplay.h"
#include "MenuWorld.h"

using Velmora::Constants;
using Velmora::StaticDataHandler;

class MenuAutoplayTest : public MenuWorld {
 protected:
  // The closing line below is in the English number format, whatever the machine's locale.
  MenuAutoplayTest() { Velmora::SetDeviceDigitGrouping(Velmora::kInvariantDigitGrouping); }
};

// From the main menu to the drive: the highest open level (on a later set), the next car
// bought with the cash at hand, and that car played.
TEST_F(MenuAutoplayTest, TapsThroughTheMenusToTheHighestOpenLevelWithTheNextCarBought) {
  const int price = game::LoadGarage()->prices[1];
  world->Store().SetInt(Constants::LEVELS_UNLOCKED, 5);
  world->Store().SetInt(Constants::TOTAL_CASH, price + 40);
  Velmora::CashManager::Instance()->Initialise();
  MenuAutoplay& player = AttachMenuAutoplay(*world);
  player.pilot.quitWhenDone = false;
  Load(Constants::HOME);
  const double end = world->Time() + 60.0;
  while (Active() != Constants::GameScene && world->Time() < end) world->Tick();
  ASSERT_EQ(Active(), Constants::GameScene);
  const StaticDataHandler& data = *StaticDataHandler::Instance();
  EXPECT_EQ(data.SelectedLevel, 4);
  EXPECT_EQ(data.SelectedCar, 1);
  EXPECT_EQ(world->Store().GetInt(StaticDataHandler::CarUnlockedKey(2), 0), 1);
  EXPECT_EQ(Velmora::CashManager::Instance()->GetCurrentBalance(), 40);
  EXPECT_FALSE(player.pilot.Done());
}

TEST_F(MenuAutoplayTest, EndsTheRunWithOneClosingLineOnceEveryLevelIsCompleted) {
  world->Store().SetInt(Constants::LEVELS_UNLOCKED, 16);
  world->Store().SetInt(Constants::TOTAL_CASH, 1234);
  world->Store().SetInt(StaticDataHandler::CarUnlockedKey(3), 1);
  Velmora::CashManager::Instance()->Initialise();
  MenuAutoplay& player = AttachMenuAutoplay(*world);
  Load(Constants::HOME);
  world->RunFrames(2);
  EXPECT_TRUE(player.pilot.Done());
  EXPECT_TRUE(world->QuitRequested());
  EXPECT_EQ(player.pilot.Summary(), "autoplay: career complete: 15 levels completed, cash 1,234, cars owned 2");
}
