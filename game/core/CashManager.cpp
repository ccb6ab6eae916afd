#include "game/core/CashManager.h"

#include "game/core/AudioManager.h"
#include "game/core/Constants.h"

namespace Velmora {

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
  if (cash > 0) currentCash += cash;
  SaveCashBalance();
  if (OnCashUpdated.HasHandlers()) OnCashUpdated.Raise(currentCash, cash);
  AudioManager::Instance()->PlayClipLow(0.15f);
}

bool CashManager::DeductCash(int cash) {
  if (!hasInitialised) Initialise();
  if (currentCash - cash < 0) return false;
  currentCash -= cash;
  SaveCashBalance();
  if (OnCashUpdated.HasHandlers()) OnCashUpdated.Raise(currentCash, cash);
  return true;
}

void CashManager::SaveCashBalance() { GetWorld().Store().SetInt(Constants::TOTAL_CASH, currentCash); }

}  // namespace Velmora
