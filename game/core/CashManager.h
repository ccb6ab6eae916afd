#pragma once
// The player's cash: one balance kept under "totalcash", read once and written through on
// every change, announced by OnCashUpdated(total, amount).
#include "engine/core/Event.h"
#include "game/core/Singleton.h"

namespace Velmora {

class CashManager : public Singleton<CashManager> {
 public:
  CashManager() = default;
  CashManager(const CashManager&) = default;

  static inline engine::Event<int, int> OnCashUpdated;

  int currentCash = 0;
  bool hasInitialised = false;

  void Initialise();
  int GetCurrentBalance();
  // Adds a positive amount (zero or less changes nothing), stores, notifies, plays the cash tick.
  void AddCash(int cash);
  // Takes the price when the balance covers it; false and no change otherwise.
  bool DeductCash(int cash);
  void SaveCashBalance();

 protected:
  void Start() override;
};

}  // namespace Velmora
