#pragma once
// The ringing phone-call panel: 2.5 s after it is shown the call ends and releases the taxi
// (in the first level, the hand points at the start button instead).
#include "engine/core/Component.h"

class DailerPanel : public engine::Component {
 public:
  static constexpr float kRingSeconds = 2.5f;
  void Dailercontro();

 protected:
  void OnEnable() override { Invoke("Dailercontro", kRingSeconds); }
  const engine::MethodTable& Methods() const override;
};
