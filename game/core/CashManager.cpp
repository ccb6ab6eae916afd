/*
 * Holds the cash balance in memory and writes it to the store on each change, before listeners are
 * told. Whichever of Start or a first call comes earlier loads the balance, so callers need not
 * wait for Start.
 */
#include "game/core/CashManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "game/core/AudioManager.h"
#include "game/core/Constants.h"

namespace Velmora {
namespace {

// The balance is kept as an int in the store: a sum outside its range stops at the edge.
int Saturated(std::int64_t sum) {
  return static_cast<int>(
      std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

void CashManager::Start() { Initialise(); }

void CashManager::Initialise() {
  engine::KeyValueStore& store = GetWorld().Store();
  currentCash = store.HasKey(Constants::TOTAL_CASH) ? store.GetInt(Constants::TOTAL_CASH, 0) : 0;
  hasInitialised = true;
}

int CashManager::GetCurrentBalance() {
  if (!hasInitialised) Initialise();
  return currentCash;
}

void CashManager::AddCash(int cash) {
  if (!hasInitialised) Initialise();
  // Added in 64 bits so that the sum cannot overflow before it is clamped: 2147483600 + 100 stays
  // at 2147483647.
  if (cash > 0) currentCash = Saturated(std::int64_t{currentCash} + cash);
  SaveCashBalance();
  if (OnCashUpdated.HasHandlers()) OnCashUpdated.Raise(currentCash, cash);
  AudioManager::Instance()->PlayClipLow(0.15f);
}

bool CashManager::DeductCash(int cash) {
  if (!hasInitialised) Initialise();
  if (cash < 0) {
    // Taking a negative price would pay cash out.
    engine::log::Warn("CashManager: refused a negative price of ", cash);
    return false;
  }
  // A price equal to the balance is accepted and leaves 0. Passing this test also means the int
  // subtraction below cannot overflow.
  if (std::int64_t{currentCash} - cash < 0) return false;
  currentCash -= cash;
  SaveCashBalance();
  if (OnCashUpdated.HasHandlers()) OnCashUpdated.Raise(currentCash, cash);
  return true;
}

void CashManager::SaveCashBalance() { GetWorld().Store().SetInt(Constants::TOTAL_CASH, currentCash); }

}  // namespace Velmora
