/*
 * Checks the wallet and the display that counts towards its balance. A payment changes the
 * balance, writes it to the store under "totalcash" and raises an event with the new total and the
 * amount; the display hears that event, waits, and moves its text in ten ticking steps. Tests that
 * need a given balance write the store, call Initialise so the wallet reads it, and only then show
 * a display. Time passes only as they tick the world.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/ui/Widgets.h"
#include "game/core/CashManager.h"
#include "game/core/Constants.h"
#include "game/core/NumberFormat.h"
#include "game/core/TotalCash.h"
#include "GameFixture.h"

using Velmora::CashManager;

class CashTest : public GameFixture {
 protected:
  // The texts below are in the English number format, whatever the machine's locale.
  CashTest() { Velmora::SetDeviceDigitGrouping(Velmora::kInvariantDigitGrouping); }
  engine::Text* display = nullptr;
  std::vector<std::pair<int, int>> told;

  // A cash display as the scenes place one; shown at once.
  void ShowDisplay() {
    engine::Object& object = world.CreateObject("cash");
    display = &object.AddComponent<engine::Text>();
    // The object is inactive while it is put together, so the counter has its text before it is
    // switched on. Activation is what fills in the balance.
    object.SetActive(false);
    object.AddComponent<Velmora::TotalCash>().coinsText = display;
    object.SetActive(true);
  }
  void Listen() {
    // Added under the fixture's address, the key TearDown removes. Tests that listen inside a loop
    // must remove it on each pass, or one payment would be logged twice.
    CashManager::OnCashUpdated.Add(this, [this](int total, int amount) { told.emplace_back(total, amount); });
  }
  void TearDown() override { CashManager::OnCashUpdated.Remove(this); }
  // Distinct texts the display shows over the next `seconds`.
  std::vector<std::string> Watch(double seconds) {
    // Begins with the text already on screen and adds one only when it differs from the last.
    // Unchanged frames collapse into one entry, while a text that came back later would be listed
    // again.
    std::vector<std::string> shown{display->text};
    const double end = world.Time() + seconds;
    while (world.Time() < end) {
      world.Tick();
      if (shown.back() != display->text) shown.push_back(display->text);
    }
    return shown;
  }
  // Counts from the start of the game, so tests compare two readings.
  int Ticks() { return Heard().StartsOf("CashTick"); }
};

TEST_F(CashTest, FreshInstallShowsZero) {
  ShowDisplay();
  EXPECT_EQ(CashManager::Instance()->GetCurrentBalance(), 0);
  EXPECT_EQ(display->text, "0");
}

TEST_F(CashTest, RewardIsStoredAtOnceAndCountedUpInTenTickingSteps) {
  world.Store().SetInt("totalcash", 1000);
  CashManager::Instance()->Initialise();
  ShowDisplay();
  EXPECT_EQ(display->text, "1,000");
  const int ticksBefore = Ticks();
  const double paidAt = world.Time();
  CashManager::Instance()->AddCash(500);
  // The store has the full total before the display has moved, so leaving during the count loses
  // nothing.
  EXPECT_EQ(world.Store().GetInt("totalcash", 0), 1500);
  // 14 frames are about 0.233 s, just short of the wait before the first step.
  world.RunFrames(14);  // 14/60 s
  EXPECT_EQ(display->text, "1,000") << "the count waits a quarter second";
  const auto shown = Watch(1.0);
  // A tenth of 500 is 50, so the ten steps land exactly on 1,500 and the list holds eleven texts
  // including the starting one.
  EXPECT_EQ(shown, (std::vector<std::string>{"1,000", "1,050", "1,100", "1,150", "1,200", "1,250", "1,300", "1,350",
                                             "1,400", "1,450", "1,500"}));
  EXPECT_EQ(Ticks() - ticksBefore, 11) << "one for the payment, ten for the count";
  EXPECT_GT(world.Time(), paidAt + 0.75);
}

TEST_F(CashTest, SmallRewardCountsInZeroStepsAndEndsOnTheBalance) {
  world.Store().SetInt("totalcash", 1000);
  CashManager::Instance()->Initialise();
  ShowDisplay();
  const int ticksBefore = Ticks();
  CashManager::Instance()->AddCash(7);
  // 7 / 10 is 0 in whole numbers, so the steps leave the text at 1,000 and the end sets the exact
  // balance. The ticks are heard all the same.
  EXPECT_EQ(Watch(1.0), (std::vector<std::string>{"1,000", "1,007"}));
  EXPECT_EQ(Ticks() - ticksBefore, 11);
}

TEST_F(CashTest, ZeroRewardChangesNothingButIsStoredToldAndHeard) {
  world.Store().SetInt("totalcash", 300);
  CashManager::Instance()->Initialise();
  // With the key gone after the wallet has read it, finding 300 again proves that a payment of
  // zero still writes.
  world.Store().DeleteKey("totalcash");
  Listen();
  const int ticksBefore = Ticks();
  CashManager::Instance()->AddCash(0);
  CashManager::Instance()->AddCash(-50);
  EXPECT_EQ(world.Store().GetInt("totalcash", -1), 300);
  // The event passes on the requested amount, here -50, although the balance stays put.
  EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{300, 0}, {300, -50}}));
  EXPECT_EQ(Ticks() - ticksBefore, 2);
}

TEST_F(CashTest, DeductTakesOnlyWhatTheBalanceCovers) {
  struct Case {
    int balance;
    int price;
    bool taken;
    int after;
  };
  // Covers a price above, equal to and below the balance; an equal price is accepted and leaves 0.
  for (const Case& c : {Case{300, 500, false, 300}, Case{500, 500, true, 0}, Case{900, 250, true, 650}}) {
    SCOPED_TRACE(c.balance);
    world.Store().SetInt("totalcash", c.balance);
    CashManager::Instance()->Initialise();
    // Written after Initialise, so the wallet still works with c.balance and this value survives
    // only if nothing is stored.
    world.Store().SetInt("totalcash", -1);  // shows whether the deduction wrote
    told.clear();
    Listen();
    const int ticksBefore = Ticks();
    EXPECT_EQ(CashManager::Instance()->DeductCash(c.price), c.taken);
    EXPECT_EQ(CashManager::Instance()->GetCurrentBalance(), c.after);
    EXPECT_EQ(world.Store().GetInt("totalcash", 0), c.taken ? c.after : -1);
    EXPECT_EQ(told.size(), c.taken ? 1u : 0u);
    EXPECT_EQ(Ticks(), ticksBefore) << "no sound on a purchase";
    CashManager::OnCashUpdated.Remove(this);
  }
}

// The balance stays a 32-bit int in the store; sums that leave its range stop at its edge, and
// a negative price is refused rather than paid out.
TEST_F(CashTest, ExtremeAmountsSaturateAndANegativePriceIsRefused) {
  enum Op { Add, Deduct };
  struct Case {
    int balance;
    Op op;
    int amount;
    bool taken;  // DeductCash's answer; AddCash always stores and tells
    int after;
  };
  // The edges come from both sides: 10 plus INT_MAX stops at INT_MAX, INT_MAX - 5 plus 5 reaches
  // it exactly, and INT_MIN plus INT_MAX is an ordinary -1. For -10 less INT_MAX even the
  // difference is outside an int, yet the answer must be a plain refusal.
  const Case cases[] = {
      {10, Add, INT_MAX, true, INT_MAX},    {INT_MAX, Add, 1, true, INT_MAX},
      {INT_MAX - 5, Add, 5, true, INT_MAX}, {INT_MIN, Add, INT_MAX, true, -1},
      {100, Deduct, -5, false, 100},        {100, Deduct, INT_MIN, false, 100},
      {-10, Deduct, INT_MAX, false, -10},   {INT_MIN, Deduct, 1, false, INT_MIN},
      {INT_MAX, Deduct, INT_MAX, true, 0},  {0, Deduct, 0, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.op == Add ? "add " : "deduct ") << c.amount << " on " << c.balance);
    world.Store().SetInt("totalcash", c.balance);
    CashManager::Instance()->Initialise();
    world.Store().SetInt("totalcash", 12345);  // shows whether the operation wrote
    told.clear();
    Listen();
    if (c.op == Add) {
      CashManager::Instance()->AddCash(c.amount);
    } else {
      EXPECT_EQ(CashManager::Instance()->DeductCash(c.amount), c.taken);
    }
    EXPECT_EQ(CashManager::Instance()->GetCurrentBalance(), c.after);
    EXPECT_EQ(world.Store().GetInt("totalcash", 0), c.taken ? c.after : 12345);
    using Told = std::vector<std::pair<int, int>>;
    // Listeners get the amount asked for, not the amount that fitted: 1 added to INT_MAX reports
    // {INT_MAX, 1}.
    const Told expected = c.taken ? Told{{c.after, c.amount}} : Told{};
    EXPECT_EQ(told, expected);
    CashManager::OnCashUpdated.Remove(this);
  }
}

// The count's step is a tenth of the difference, which for balances at both ends of the range
// does not fit an int.
TEST_F(CashTest, CountsAcrossTheWholeRangeStepEvenly) {
  struct Case {
    int from, to;
    const char* firstStep;
    const char* lastStep;
    const char* final;
  };
  // The difference is 4294967295 and its tenth, cut to a whole number, 429496729. From INT_MIN the
  // first step gives -1717986919 and the tenth 2147483642, and the last 5 are made up by setting
  // the final balance.
  const Case cases[] = {
      {INT_MIN, INT_MAX, "-1,717,986,919", "2,147,483,642", "2,147,483,647"},
      {INT_MAX, INT_MIN, "1,717,986,918", "-2,147,483,643", "-2,147,483,648"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    world.Store().SetInt("totalcash", c.from);
    CashManager::Instance()->Initialise();
    ShowDisplay();
    auto* counter = display->GetObject().GetComponent<Velmora::TotalCash>();
    // Calls the display directly, because no single payment could move the wallet across the whole
    // range.
    counter->OnCashUpdated(c.to, 0);
    const auto shown = Watch(1.0);
    // The starting text, ten steps and a separate final text, since here the tenth step falls
    // short of the target.
    ASSERT_EQ(shown.size(), 12u);
    EXPECT_EQ(shown[1], c.firstStep);
    EXPECT_EQ(shown[10], c.lastStep);
    EXPECT_EQ(shown[11], c.final);
    // Each pass makes its own display; the old one must not go on counting and ticking beside it.
    world.Destroy(display->GetObject());
  }
}

TEST_F(CashTest, HidingTheDisplayStopsItsCountAndShowingItAgainShowsTheBalance) {
  world.Store().SetInt("totalcash", 1000);
  CashManager::Instance()->Initialise();
  ShowDisplay();
  CashManager::Instance()->AddCash(500);
  // Later than the quarter-second wait but before the count is over, which the two assertions
  // below confirm.
  world.RunFor(0.36);
  const std::string partway = display->text;
  ASSERT_NE(partway, "1,000");
  ASSERT_NE(partway, "1,500");
  engine::Object& object = display->GetObject();
  object.SetActive(false);
  const int ticks = Ticks();
  world.RunFor(1.0);
  EXPECT_EQ(display->text, partway) << "the count went on while hidden";
  EXPECT_EQ(Ticks(), ticks);
  CashManager::Instance()->AddCash(200);  // not heard by a hidden display
  world.RunFor(1.0);
  EXPECT_EQ(display->text, partway);
  object.SetActive(true);
  // Showing it again goes straight to 1,500 + 200 without counting up, and the second that follows
  // must not start a late count.
  EXPECT_EQ(display->text, "1,700");
  world.RunFor(1.0);
  EXPECT_EQ(display->text, "1,700");
}

TEST(CashWalletTest, RewardPaidAsTheWalletComesIntoBeingLandsOnTheStoredBalance) {
  engine::World world;
  // Must precede the first use of the wallet. A wallet that skipped the stored 2000 when made
  // would write 100 over it.
  world.Store().SetInt("totalcash", 2000);
  CashManager::Instance()->AddCash(100);  // made on demand; its start step has not run yet
  EXPECT_EQ(world.Store().GetInt("totalcash", 0), 2100);
  world.RunFrames(2);  // the start step reads the store again: still the same balance
  EXPECT_EQ(CashManager::Instance()->GetCurrentBalance(), 2100);
}

TEST_F(CashTest, CountsDuringOneShowingStartFromTheBalanceShownWhenItAppeared) {
  world.Store().SetInt("totalcash", 1000);
  CashManager::Instance()->Initialise();
  ShowDisplay();
  // This count runs from 1,000 to 800 in steps of -20, yet the next one does not begin at 800.
  CashManager::Instance()->DeductCash(200);
  world.RunFor(1.0);
  EXPECT_EQ(display->text, "800");
  CashManager::Instance()->DeductCash(300);
  // Just past the wait, so the first step of the second count is already on screen when watching
  // begins.
  world.RunFor(0.26);
  const auto shown = Watch(1.0);
  EXPECT_EQ(shown.front(), "950") << "starts again from 1,000: (500 - 1000) / 10 per step";
  EXPECT_EQ(shown.back(), "500");
}
