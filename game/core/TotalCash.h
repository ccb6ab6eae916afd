#pragma once
// A cash display: shows the balance in the "N0" format and counts towards a new balance in ten
// steps with a tick each.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"

namespace Velmora {

class TotalCash : public engine::Component {
 public:
  TotalCash() = default;
  TotalCash(const TotalCash&) = default;

  int totalBalance = 0;
  engine::Ref<engine::Text> coinsText;

  void OnCashUpdated(int totalCoins, int addedCash);
  engine::Sequence PlayCurrencyIncreaseCounter(int currentBalance, int lastBal, engine::Ref<engine::Text> text);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnCloned(const engine::CloneMap& map) override { map.Remap(coinsText); }
};

}  // namespace Velmora
