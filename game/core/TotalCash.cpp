/*
 * Shows the cash balance in a text widget: enabling writes the current balance at once and
 * subscribes to CashManager, and each later update starts a sequence that counts up or down to the
 * new figure.
 */
#include "game/core/TotalCash.h"

#include <cstdint>

#include "game/core/AudioManager.h"
#include "game/core/CashManager.h"
#include "game/core/NumberFormat.h"

namespace Velmora {

void TotalCash::OnEnable() {
  totalBalance = CashManager::Instance()->GetCurrentBalance();
  if (engine::Text* text = coinsText.Get()) text->text = FormatN0(totalBalance);
  CashManager::OnCashUpdated.Add(this, &TotalCash::OnCashUpdated);
}

void TotalCash::OnDisable() { CashManager::OnCashUpdated.Remove(this, &TotalCash::OnCashUpdated); }

void TotalCash::OnCashUpdated(int totalCoins, int /*addedCash*/) {
  StartSequence(PlayCurrencyIncreaseCounter(totalCoins, totalBalance, coinsText));
}

engine::Sequence TotalCash::PlayCurrencyIncreaseCounter(int currentBalance, int lastBal,
                                                        engine::Ref<engine::Text> text) {
  constexpr int kSteps = 10;
  int shown = lastBal;
  // Truncates toward zero. The difference of two ints may not fit one; a tenth of it does, and
  // ten steps never pass currentBalance.
  const int step = static_cast<int>((std::int64_t{currentBalance} - lastBal) / kSteps);
  co_await engine::WaitSeconds{0.25};
  for (int i = 0; i < kSteps; ++i) {
    shown += step;
    // Looked up again after each wait, because the widget may be gone by then.
    if (engine::Text* widget = text.Get()) widget->text = FormatN0(shown);
    AudioManager::Instance()->PlayClipLow(0.15f);
    co_await engine::WaitSeconds{0.05};
  }
  // Writes the exact balance to cover the truncated remainder: from 100 to 155 the step is 5, so
  // the loop ends at 150.
  if (engine::Text* widget = text.Get()) widget->text = FormatN0(currentBalance);
}

}  // namespace Velmora
